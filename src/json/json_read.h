// Strict JSON reading for command arguments and recent.json.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tj {

// Parses one JSON text (UTF-8, no byte-order mark, nothing but white space
// after the value). Returns nullopt when it is not JSON. An object below the
// top level that repeats a key is replaced by a binary value holding that key
// (JSON text never yields binary values), so that readers of records can
// refuse it; at the top level a repeated key keeps its last value.
std::optional<nlohmann::json> parse_json(std::string_view text);

// For a value that parse_json produced from an object with a repeated key:
// that key; otherwise nullopt.
std::optional<std::string> duplicate_key_of(const nlohmann::json& value);

// A short description of a value's kind for decoding messages
// ("a string", "null", "an integer", ...).
std::string json_kind(const nlohmann::json& value);

}  // namespace tj
