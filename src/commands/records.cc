/*
 * Builds compact JSON text for project, recent and startup records by appending to a string, with
 * no JSON value in between. The to_json functions start a new string and use the append_json
 * overloads, for a lone project as well as for the records nested in a startup. Text goes through
 * append_json_string for quotes and escapes, while numbers and booleans are written bare.
 */
#include "commands/records.h"

namespace tj {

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
  // The comma goes before each element but the first, so an empty list gives [] and two records
  // give [{...},{...}].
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
  // The key is written either way: no path gives null, while a present but empty path would give
  // "".
  if (startup.open_path) {
    append_json_string(out, *startup.open_path);
  } else {
    out += "null";
  }
  out += '}';
  return out;
}

}  // namespace tj
