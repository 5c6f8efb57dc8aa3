// The recent-files list: recent.json in the per-user configuration folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/project_store.h"
#include "user/host_env.h"

namespace tj {

// One recent project.
struct Recent {
  std::string path;
  std::string title;
  std::int64_t opened = 0;
  bool exists = false;
};

inline constexpr std::size_t RECENT_LIMIT = 12;
// A recent.json above this size is not read (twelve entries never come near).
inline constexpr std::uint64_t RECENT_MAX_BYTES = 8 << 20;

// The path of recent.json, creating its folder tree; nullopt when the folder
// cannot be determined or created.
std::optional<std::string> recent_file(const HostEnv& env);

// Reads recent.json text by the file form; nullopt on any error.
std::optional<std::vector<Recent>> parse_recent(std::string_view text);
// The written file form (pretty-printed, no final newline; "[]" when empty).
std::string serialize_recent(const std::vector<Recent>& list);

// The list; any failure gives an empty list.
std::vector<Recent> load_recent(const HostEnv& env);
// Writes the list; every failure is ignored. Written through a temporary
// file in the same folder, flushed to disk and renamed over recent.json, so
// that a crash never leaves a half-written list.
void save_recent(const HostEnv& env, const std::vector<Recent>& list);
// Records an opened or saved project (nothing for an untitled one).
void remember_recent(const HostEnv& env, const ProjectInfo& info);
// Removes entries whose path equals `path` byte for byte; always rewrites.
void remove_recent(const HostEnv& env, const std::string& path);
// Gives `title` to every entry of the same file as `project_path` whose
// title differs; rewrites only when something changed.
void retitle_recent(const HostEnv& env, const std::string& project_path, const std::string& title);

}  // namespace tj
