/*
 * Looks up a request header and returns a copy of its value, treating one with unprintable bytes
 * the same as an absent one.
 */
#include "commands/headers.h"

namespace tj {

std::optional<std::string> header_text(const ChannelRequest& request, std::string_view name) {
  const std::string* value = request.header(name);
  if (value == nullptr) return std::nullopt;
  for (const char ch : *value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') continue;
    if (c < 0x20 || c > 0x7E) return std::nullopt;
  }
  return *value;
}

}  // namespace tj
