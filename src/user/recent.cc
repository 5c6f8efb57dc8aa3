/*
 * Stores the recent projects as one JSON array and keeps no copy in memory between calls. Each
 * edit loads the whole list, changes it and, where needed, saves the whole list again through
 * recent_file and serialize_recent. Reading is all or nothing: one malformed entry makes
 * parse_recent fail, and load_recent turns that into an empty list, so callers never see a partly
 * read one.
 */
#include "user/recent.h"

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "json/json_read.h"
#include "json/json_write.h"
#include "store/file_io.h"
#include "store/fs_util.h"

namespace fs = std::filesystem;

namespace tj {

std::optional<std::string> recent_file(const HostEnv& env) {
  if (env.config_dir.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(env.config_dir, ec);
  if (ec) return std::nullopt;
  return (env.config_dir / "recent.json").string();
}

namespace {

// Stores an integer that fits in 64 signed bits and refuses floating-point values and other types.
// The signed test must exclude unsigned values because is_number_integer() is true for both kinds.
// For example 9223372036854775807 is accepted and 9223372036854775808 is refused, with out left
// unchanged.
bool read_int64(const nlohmann::json& v, std::int64_t& out) {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = v.get<std::int64_t>();
    return true;
  }
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  return false;
}

// Accepts two shapes: an object with named members, or an array of path, title, opened and an
// optional exists flag. In both, a missing exists counts as false, while one of another type fails
// the entry. After a failure out may be partly filled, so the caller must discard it.
bool read_recent(const nlohmann::json& item, Recent& out) {
  if (item.is_object()) {
    const auto path = item.find("path");
    const auto title = item.find("title");
    const auto opened = item.find("opened");
    if (path == item.end() || !path->is_string()) return false;
    if (title == item.end() || !title->is_string()) return false;
    if (opened == item.end() || !read_int64(*opened, out.opened)) return false;
    out.path = path->get<std::string>();
    out.title = title->get<std::string>();
    const auto exists = item.find("exists");
    if (exists == item.end()) {
      out.exists = false;
    } else if (exists->is_boolean()) {
      out.exists = exists->get<bool>();
    } else {
      return false;
    }
    return true;
  }
  if (item.is_array()) {
    if (item.size() != 3 && item.size() != 4) return false;
    if (!item[0].is_string() || !item[1].is_string()) return false;
    if (!read_int64(item[2], out.opened)) return false;
    out.path = item[0].get<std::string>();
    out.title = item[1].get<std::string>();
    out.exists = false;
    if (item.size() == 4) {
      if (!item[3].is_boolean()) return false;
      out.exists = item[3].get<bool>();
    }
    return true;
  }
  return false;  // includes an object with a repeated key
}

}  // namespace

std::optional<std::vector<Recent>> parse_recent(std::string_view text) {
  auto doc = parse_json(text);
  if (!doc || !doc->is_array()) return std::nullopt;
  // Sized up front so that each entry is filled in place. An empty array yields an empty list,
  // which is a success and distinct from nullopt.
  std::vector<Recent> list(doc->size());
  for (std::size_t i = 0; i < doc->size(); ++i)
    if (!read_recent((*doc)[i], list[i])) return std::nullopt;
  return list;
}

std::string serialize_recent(const std::vector<Recent>& list) {
  if (list.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Recent& r = list[i];
    out += "  {\n    \"path\": ";
    append_json_string(out, r.path);
    out += ",\n    \"title\": ";
    append_json_string(out, r.title);
    out += ",\n    \"opened\": ";
    out += std::to_string(r.opened);
    out += ",\n    \"exists\": ";
    out += r.exists ? "true" : "false";
    out += "\n  }";
    // JSON allows no comma after the last element.
    if (i + 1 < list.size()) out += ',';
    out += '\n';
  }
  out += ']';
  return out;
}

std::vector<Recent> load_recent(const HostEnv& env) {
  const auto file = recent_file(env);
  if (!file) return {};
  // Anything but a regular file of sane size (a folder, a pipe, a link to a
  // device) is an unreadable list.
  const auto text = read_regular_file(*file, RECENT_MAX_BYTES);
  if (!text) return {};
  auto list = parse_recent(*text);
  if (!list) return {};
  return std::move(*list);
}

void save_recent(const HostEnv& env, const std::vector<Recent>& list) {
  const auto file = recent_file(env);
  if (!file) return;
  // The temporary file carries the process id, so that two host processes
  // never write the same temporary file.
  const std::string temp = *file + "." + std::to_string(::getpid()) + ".tmp";
  replace_file_durably(*file, temp, serialize_recent(list));  // a failure is ignored
}

void remember_recent(const HostEnv& env, const ProjectInfo& info) {
  if (info.untitled) return;
  std::vector<Recent> list = load_recent(env);
  // Removing the old entry before inserting makes this a move to the front: with A, B, C stored,
  // opening B gives B, A, C. Matching by same_file also drops an entry that spells the path
  // differently.
  std::erase_if(list, [&](const Recent& r) { return same_file(r.path, info.path); });
  list.insert(list.begin(), Recent{info.path, info.title, now_ms(), true});
  // With 12 entries stored and a new project, the list reaches 13 and the last one is cut off.
  if (list.size() > RECENT_LIMIT) list.resize(RECENT_LIMIT);
  save_recent(env, list);
}

void remove_recent(const HostEnv& env, const std::string& path) {
  std::vector<Recent> list = load_recent(env);
  std::erase_if(list, [&](const Recent& r) { return r.path == path; });
  save_recent(env, list);
}

void retitle_recent(const HostEnv& env, const std::string& project_path, const std::string& title) {
  std::vector<Recent> list = load_recent(env);
  bool changed = false;
  for (Recent& r : list) {
    // The cheap title comparison comes first, so same_file runs only for entries that could
    // change.
    if (r.title != title && same_file(r.path, project_path)) {
      r.title = title;
      changed = true;
    }
  }
  // A list that could not be read has no entries to change, so the file on disk stays untouched.
  if (changed) save_recent(env, list);
}

}  // namespace tj
