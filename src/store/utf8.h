// UTF-8 validity (RFC 3629: no overlong forms, no surrogates, at most U+10FFFF).
#pragma once

#include <string>
#include <string_view>

namespace tj {

bool valid_utf8(std::string_view bytes);

// The bytes with every invalid sequence replaced by U+FFFD; valid input is
// returned unchanged. Used only for texts that may come from the system
// (paths of the per-user folders, OS messages) before they enter JSON.
std::string utf8_lossy(std::string_view bytes);

}  // namespace tj
