// Argument decoding of the JSON-argument commands. Arguments are read in the order of the command's
// parameters; the first that fails is reported with the channel's own
// decoding message and later reads return defaults.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/channel.h"
#include "commands/records.h"

namespace tj {

class ArgDecoder {
 public:
  ArgDecoder(const ChannelRequest& request, std::string_view command);

  std::string text(std::string_view key);
  bool boolean(std::string_view key);
  std::vector<Entry> entries(std::string_view key);
  std::vector<KeyValue> pairs(std::string_view key);

  bool failed() const { return failed_; }
  // The channel's decoding failure (status 422).
  ChannelReply failure() const;

 private:
  // The argument's value, or null (after recording a failure).
  nlohmann::json* lookup(std::string_view key);
  void fail(std::string_view key, std::string detail);

  std::string command_;
  std::optional<nlohmann::json> args_;
  std::string body_problem_;
  bool failed_ = false;
  std::string failed_key_;
  std::string detail_;
};

}  // namespace tj
