/*
 * Writes text as quoted JSON strings. Both public functions end in append_escaped;
 * append_json_string first checks the encoding and passes invalid text through utf8_lossy, a cost
 * the other one spares its callers.
 */
#include "json/json_write.h"

#include "store/utf8.h"

namespace tj {

namespace {
void append_escaped(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the current run of bytes copied as they are
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up stay in the run, which keeps multi-byte characters whole. Without the
    // unsigned cast they could compare as negative and be escaped.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.substr(run));
  out += '"';
}
}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  if (valid_utf8(text)) {
    append_escaped(out, text);
  } else {
    append_escaped(out, utf8_lossy(text));
  }
}

void append_json_string_utf8(std::string& out, std::string_view text) { append_escaped(out, text); }

}  // namespace tj
