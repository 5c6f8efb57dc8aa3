/*
 * Builds the replies and the fixed messages that go back over the channel. json_reply passes its
 * text through unchanged, so that text must already be JSON, while error_reply takes plain text
 * and quotes it itself. raw_reply sets the raw flag so that the body is taken as bytes.
 */
#include "commands/channel.h"

#include <nlohmann/json.hpp>

namespace tj {

ChannelReply json_reply(std::string json_text) {
  return ChannelReply{kOk, false, std::move(json_text)};
}

ChannelReply raw_reply(std::string bytes) { return ChannelReply{kOk, true, std::move(bytes)}; }

ChannelReply error_reply(std::string_view text, int status) {
  // Replacement rather than an exception: the text may carry an OS message
  // in the locale's encoding.
  return ChannelReply{status, false,
                      nlohmann::json(std::string(text))
                          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

std::string unknown_command_text(std::string_view name) {
  return "Perintah tidak dikenal: " + std::string(name);
}

std::string undecodable_text(std::string_view command, std::string_view argument,
                             std::string_view detail) {
  std::string text = "Argumen '" + std::string(argument) + "' untuk perintah " +
                     std::string(command) + " tidak valid";
  // An empty detail leaves out the colon too.
  if (!detail.empty()) text += ": " + std::string(detail);
  return text;
}

}  // namespace tj
