// The command channel between the page and the host, independent of the
// transport (custom scheme in the window, HTTP in the loopback host).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tj {

struct ChannelRequest {
  std::string name;  // command name, already percent-decoded from the URL
  bool raw = false;  // true: `body` is raw bytes; false: `body` is JSON text
  std::string body;  // JSON arguments ("{}" when none) or the raw bytes
  // Header names in lower case; values as sent (bytes, not decoded).
  std::vector<std::pair<std::string, std::string>> headers;

  // Pointer to the value of header `name` (lower case), or null when absent.
  const std::string* header(std::string_view wanted) const {
    for (const auto& h : headers)
      if (h.first == wanted) return &h.second;
    return nullptr;
  }
};

// HTTP-like status of a reply. The page's call resolves on kOk and rejects
// with the JSON string of the body on anything else.
enum ChannelStatus {
  kOk = 200,
  kCommandFailed = 400,   // the command ran and failed with its own text
  kRefused = 403,         // an operation the page is not granted
  kUnknownCommand = 404,  // no such command
  kUndecodable = 422,     // arguments could not be decoded
};

struct ChannelReply {
  int status = kOk;
  bool raw = false;  // true: `body` is raw bytes; false: `body` is JSON text
  std::string body = "null";
};

ChannelReply json_reply(std::string json_text);
ChannelReply raw_reply(std::string bytes);
// A failure: the text is written as one JSON string.
ChannelReply error_reply(std::string_view text, int status = kCommandFailed);

// The channel's own messages (not a command's).
std::string unknown_command_text(std::string_view name);
std::string undecodable_text(std::string_view command, std::string_view argument,
                             std::string_view detail);

}  // namespace tj
