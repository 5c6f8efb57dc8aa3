#include "commands/records.h"

#include "store/utf8.h"

namespace tj {

namespace {
void append_escaped(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the current run of bytes copied as they are
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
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

void append_json(std::string& out, const ProjectInfo& info) {
  out += "{\"path\":";
  append_json_string(out, info.path);
  out += ",\"title\":";
  append_json_string(out, info.title);
  out += ",\"untitled\":";
  out += info.untitled ? "true" : "false";
  out += ",\"created\":";
  out += std::to_string(info.created);
  out += ",\"updated\":";
  out += std::to_string(info.updated);
  out += ",\"app_version\":";
  append_json_string(out, info.app_version);
  out += ",\"entries\":";
  out += std::to_string(info.entries);
  out += '}';
}

void append_json(std::string& out, const Recent& recent) {
  out += "{\"path\":";
  append_json_string(out, recent.path);
  out += ",\"title\":";
  append_json_string(out, recent.title);
  out += ",\"opened\":";
  out += std::to_string(recent.opened);
  out += ",\"exists\":";
  out += recent.exists ? "true" : "false";
  out += '}';
}

std::string to_json(const ProjectInfo& info) {
  std::string out;
  append_json(out, info);
  return out;
}

std::string to_json(const Startup& startup) {
  std::string out = "{\"version\":";
  append_json_string(out, startup.version);
  out += ",\"recent\":[";
  for (std::size_t i = 0; i < startup.recent.size(); ++i) {
    if (i) out += ',';
    append_json(out, startup.recent[i]);
  }
  out += "],\"recovery\":[";
  for (std::size_t i = 0; i < startup.recovery.size(); ++i) {
    if (i) out += ',';
    append_json(out, startup.recovery[i]);
  }
  out += "],\"open_path\":";
  if (startup.open_path) {
    append_json_string(out, *startup.open_path);
  } else {
    out += "null";
  }
  out += '}';
  return out;
}

}  // namespace tj
