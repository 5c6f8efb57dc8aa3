// JSON strings written by hand, for the replies built without a JSON value
// and for the recent list's file form.
#pragma once

#include <string>
#include <string_view>

namespace tj {

// Appends `text` as one JSON string (standard escaping, non-ASCII as UTF-8;
// invalid UTF-8 is replaced by U+FFFD).
void append_json_string(std::string& out, std::string_view text);
// The same for text already known to be valid UTF-8.
void append_json_string_utf8(std::string& out, std::string_view text);

}  // namespace tj
