// The command dispatcher: selects one of the sixteen commands by
// its exact name and runs it.
#pragma once

#include <optional>

#include "commands/app_state.h"
#include "commands/channel.h"
#include "user/host_env.h"

namespace tj {

// The reply of the command named req.name, or std::nullopt when the name is
// not one of the sixteen commands (the channel then reports it unknown). An
// internal fault (an exception escaping a command) is caught here and
// replied as an Indonesian internal-error text; when it happened while the
// command held the lock, the lock stays damaged.
std::optional<ChannelReply> invoke_handler(AppState& state, const HostEnv& env,
                                           const ChannelRequest& req);

// The text replied for an internal fault.
std::string internal_fault_text(std::string_view detail);

}  // namespace tj
