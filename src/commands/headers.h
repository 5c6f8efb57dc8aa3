// Header values of the raw-body commands: the printable-ASCII test and
// percent-decoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/channel.h"

namespace tj {

// The header's value when it is present and holds only printable ASCII
// (space to tilde) or tabs; otherwise nullopt.
std::optional<std::string> header_text(const ChannelRequest& request, std::string_view name);

// Percent-decoding: "%" + two hexadecimal digits becomes that byte; a "%"
// among the last two bytes is kept; two bytes after "%" that are not
// hexadecimal, or a result that is not UTF-8, give nullopt.
std::optional<std::string> percent_decode(std::string_view value);

}  // namespace tj
