/*
 * Checks UTF-8 and repairs it for output. Both public functions walk the bytes with
 * sequence_length, where 0 means that no valid sequence starts at that byte, and otherwise advance
 * by the length it returns.
 */
#include "store/utf8.h"

#include <cstddef>
#include <cstdint>

namespace tj {
namespace {

// Length of the valid UTF-8 sequence starting at bytes[i], or 0.
std::size_t sequence_length(std::string_view bytes, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::size_t n = bytes.size();
  const std::uint8_t c = b(i);
  if (c < 0x80) return 1;
  // Tests the index before the byte, so a sequence cut off by the end of the input counts as
  // invalid instead of being read past.
  const auto cont = [&](std::size_t k) { return k < n && (b(k) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(i + 1) || !cont(i + 2)) return 0;
    const std::uint8_t c1 = b(i + 1);
    if (c == 0xE0 && c1 < 0xA0) return 0;   // overlong
    if (c == 0xED && c1 >= 0xA0) return 0;  // surrogates
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    const std::uint8_t c1 = b(i + 1);
    if (c == 0xF0 && c1 < 0x90) return 0;   // overlong
    if (c == 0xF4 && c1 >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  // Reached by 80 to C1 and F5 to FF, none of which can start a valid sequence.
  return 0;
}

}  // namespace

bool valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Fast path over ASCII.
    if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = sequence_length(bytes, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  if (valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t len = sequence_length(bytes, i);
    if (len == 0) {
      // One replacement per rejected byte, not per sequence: E2 82 41 becomes two U+FFFD and then
      // 'A', as 82 cannot start a sequence either.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace tj
