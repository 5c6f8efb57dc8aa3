/*
 * Parses JSON text with the nlohmann parser while a callback tracks the keys of the objects still
 * open, because the finished value no longer shows that a key came twice. The key found is carried
 * inside the value tree itself, as a binary value that duplicate_key_of turns back into text and
 * json_kind describes. Malformed text gives nullopt, not an exception.
 */
#include "json/json_read.h"

#include <unordered_set>
#include <vector>

namespace tj {

std::optional<nlohmann::json> parse_json(std::string_view text) {
  // The library would skip a leading byte-order mark, so it has to be refused before parsing.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;
  // Keys of every object being read, innermost last; the sets are reused.
  // Hashed, so that an object of many keys is read in linear time.
  std::vector<std::unordered_set<std::string>> keys;
  std::vector<std::optional<std::string>> duplicate;
  // Counts open objects and not arrays, unlike the callback's level; the innermost object's state
  // is at depth - 1.
  std::size_t depth = 0;
  auto callback = [&](int level, nlohmann::json::parse_event_t event,
                      nlohmann::json& parsed) -> bool {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
        if (keys.size() <= depth) {
          keys.emplace_back();
          duplicate.emplace_back();
        }
        // The slot may still hold a sibling's keys. In [{"a":1},{"a":2}] the second a is no
        // repeat.
        keys[depth].clear();
        duplicate[depth].reset();
        ++depth;
        break;
      case E::key: {
        const std::string& k = parsed.get_ref<const std::string&>();
        // The first repeat is the one kept: {"a":1,"b":2,"b":3,"a":4} records b.
        if (!keys[depth - 1].insert(k).second && !duplicate[depth - 1]) duplicate[depth - 1] = k;
        break;
      }
      case E::object_end:
        // Once lowered, depth is the index of the object that has just closed.
        --depth;
        // `level` is 0 for the top-level value itself.
        if (level > 0 && duplicate[depth]) {
          const std::string& k = *duplicate[depth];
          parsed = nlohmann::json::binary(std::vector<std::uint8_t>(k.begin(), k.end()));
        }
        break;
      default:
        break;
    }
    return true;
  };
  nlohmann::json value =
      nlohmann::json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value.
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<std::string> duplicate_key_of(const nlohmann::json& value) {
  if (!value.is_binary()) return std::nullopt;
  const auto& bytes = value.get_binary();
  return std::string(bytes.begin(), bytes.end());
}

std::string json_kind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a floating-point number";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::binary:
      return "an object with a repeated key";
    default:
      return "an unreadable value";
  }
}

}  // namespace tj
