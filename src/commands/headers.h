// Header values of the raw-body commands: the printable-ASCII test, then
// percent_decode (commands/percent.h) with its strict rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/channel.h"
#include "commands/percent.h"

namespace tj {

// The header's value when it is present and holds only printable ASCII
// (space to tilde) or tabs; otherwise nullopt.
std::optional<std::string> header_text(const ChannelRequest& request, std::string_view name);

}  // namespace tj
