// The one percent-decoder of the host: header values of the raw-body
// commands and command names in channel paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tj {

// What becomes of a "%" whose two next bytes are not hexadecimal.
enum class BadEscape {
  Fail,  // the value is refused, and the result must also be valid UTF-8
  Keep,  // the "%" is copied unchanged
};

// "%" + two hexadecimal digits (either case) becomes that byte; a "%" among
// the last two bytes is copied unchanged.
std::optional<std::string> percent_decode(std::string_view value, BadEscape bad = BadEscape::Fail);

}  // namespace tj
