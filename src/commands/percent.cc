/*
 * Decodes percent escapes byte by byte; in Fail mode a bad escape or a result that is not UTF-8
 * yields no value.
 */
#include "commands/percent.h"

#include "store/utf8.h"

namespace tj {
namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> percent_decode(std::string_view value, BadEscape bad) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Two bytes must follow the "%": "%41" passes with 0 + 2 < 3 and gives 4 * 16 + 1 = 65, an
    // 'A', while the "%" in "a%2" is copied.
    if (value[i] == '%' && i + 2 < value.size()) {
      const int hi = hex_value(value[i + 1]);
      const int lo = hex_value(value[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
      if (bad == BadEscape::Fail) return std::nullopt;
    }
    out += value[i];
  }
  if (bad == BadEscape::Fail && !valid_utf8(out)) return std::nullopt;
  return out;
}

}  // namespace tj
