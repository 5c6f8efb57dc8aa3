// Small file-system and time helpers of the store (now_ms,
// same_file) and the path rules shared by the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tj {

// Unix epoch milliseconds from the system clock, sub-millisecond part cut
// off; a clock before 1970 gives 0.
std::int64_t now_ms();

// The components of a path the way the original host compared them: a
// leading "/" becomes "/", empty components and "." are dropped (a leading
// "." of a relative path is kept), ".." is kept.
std::vector<std::string> path_components(std::string_view path);

// Whether `path` starts with `base`, component by component.
bool path_starts_with(std::string_view path, std::string_view base);

// Whether the two paths name the same file: the canonical forms compared
// component by component when both can be canonicalised, otherwise the two
// paths as passed.
bool same_file(const std::string& a, const std::string& b);

// The canonical (absolute, links resolved) form of an existing path, or the
// system's message.
struct Canonical {
  std::string path;   // set on success
  std::string error;  // the system's message on failure
  bool ok() const { return error.empty(); }
};
Canonical canonicalize(const std::string& path);

// The last component of `path` when it is a file name (not "..", not a bare
// root, not empty), as the original host's path library saw it.
std::optional<std::string> file_name_of(std::string_view path);

// `path` with the extension of its file name replaced by `ext` (a file name
// without extension gets "." + ext appended). The file name is taken by the
// rules of file_name_of; a path without one is returned with "." + ext
// appended.
std::string with_extension(std::string_view path, std::string_view ext);

// Whether the file name of `path` has an extension.
bool has_extension(std::string_view path);

// The extension of the file name of `path` (without the dot), nullopt when
// it has none ("a.", by these rules, has the empty extension).
std::optional<std::string> extension_of(std::string_view path);

// Whether `path` names an existing regular file (links followed).
bool is_regular_file(const std::string& path);

// Removes one file; the system's message on failure, nullopt on success.
std::optional<std::string> delete_file(const std::string& path);

// The operating system's message for errno value `err`.
std::string system_message(int err);

}  // namespace tj
