/*
 * Splits and compares paths as text, and wraps a few clock and file-system calls so that a failed
 * call comes back as a return value. Two readings of a path serve different callers:
 * path_components cuts it into parts for comparison, while last_name_range finds the bytes of the
 * file name, on which the name and extension functions build. Both work on the text alone, so the
 * path need not exist. same_file is the exception: it asks the file system first, through
 * canonicalize.
 */
#include "store/fs_util.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tj {

std::int64_t now_ms() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return ms < 0 ? 0 : static_cast<std::int64_t>(ms);
}

std::vector<std::string> path_components(std::string_view path) {
  std::vector<std::string> out;
  std::size_t i = 0;
  if (!path.empty() && path[0] == '/') {
    out.emplace_back("/");
    i = 1;
  }
  bool first = out.empty();
  // A separator at the very end leaves i == size and one empty part, which is skipped; the next
  // step passes the end and stops. "./a//b/." gives ".", "a", "b".
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    const std::string_view part = path.substr(i, j - i);
    if (part == ".") {
      if (first) out.emplace_back(".");  // a leading "." of a relative path
    } else if (!part.empty()) {
      out.emplace_back(part);
    }
    if (!part.empty()) first = false;
    i = j + 1;
  }
  return out;
}

// Whole components are compared, so "/a/bc" does not start with "/a/b". An empty base matches
// every path.
bool path_starts_with(std::string_view path, std::string_view base) {
  const auto p = path_components(path);
  const auto b = path_components(base);
  if (b.size() > p.size()) return false;
  for (std::size_t k = 0; k < b.size(); ++k)
    if (p[k] != b[k]) return false;
  return true;
}

Canonical canonicalize(const std::string& path) {
  std::error_code ec;
  fs::path c = fs::canonical(fs::path(path), ec);
  if (ec) return Canonical{{}, ec.message()};
  return Canonical{c.string(), {}};
}

bool same_file(const std::string& a, const std::string& b) {
  const Canonical ca = canonicalize(a);
  const Canonical cb = canonicalize(b);
  // One failed lookup, such as a target not yet created, puts both sides back to their text; then
  // a link and its target count as different, and so do "a" and "./a".
  if (ca.ok() && cb.ok()) return path_components(ca.path) == path_components(cb.path);
  return path_components(a) == path_components(b);
}

namespace {

// [begin, end) of the last component of `path` when it is a file name.
bool last_name_range(std::string_view path, std::size_t& begin, std::size_t& end) {
  std::size_t n = path.size();
  for (;;) {
    while (n > 0 && path[n - 1] == '/') --n;
    if (n == 0) return false;                    // empty or a bare root
    if (n == 1 && path[0] == '.') return false;  // "."
    if (n >= 2 && path[n - 1] == '.' && path[n - 2] == '/') {
      // The slash now exposed is stripped on the next round: "d/a.txt/./" shrinks to "d/a.txt".
      n -= 1;  // a trailing "/." is dropped
      continue;
    }
    break;
  }
  // n is at least 1 here, so n - 1 cannot wrap around.
  const std::size_t slash = path.rfind('/', n - 1);
  const std::size_t b = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view name = path.substr(b, n - b);
  if (name == "..") return false;
  begin = b;
  end = n;
  return true;
}

// Position of the extension's dot inside the name, or npos when the name has
// no extension (no dot, or only a leading dot).
std::size_t extension_dot(std::string_view name) {
  // The last dot counts: "a.tar.gz" gives 5, ".profile" gives npos.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
  return dot;
}

}  // namespace

std::optional<std::string> file_name_of(std::string_view path) {
  std::size_t b = 0, e = 0;
  if (!last_name_range(path, b, e)) return std::nullopt;
  return std::string(path.substr(b, e - b));
}

bool has_extension(std::string_view path) {
  std::size_t b = 0, e = 0;
  if (!last_name_range(path, b, e)) return false;
  return extension_dot(path.substr(b, e - b)) != std::string_view::npos;
}

std::optional<std::string> extension_of(std::string_view path) {
  std::size_t b = 0, e = 0;
  if (!last_name_range(path, b, e)) return std::nullopt;
  const std::string_view name = path.substr(b, e - b);
  const std::size_t dot = extension_dot(name);
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

std::string with_extension(std::string_view path, std::string_view ext) {
  std::size_t b = 0, e = 0;
  if (!last_name_range(path, b, e)) return std::string(path) + "." + std::string(ext);
  const std::string_view name = path.substr(b, e - b);
  const std::size_t dot = extension_dot(name);
  // The dot is counted from the name's start, so b is added: for "dir/a.tar.gz", 4 + 5 keeps
  // "dir/a.tar". Trailing slashes are cut too, and an empty `ext` just strips the extension.
  const std::size_t stem_end = dot == std::string_view::npos ? e : b + dot;
  std::string out(path.substr(0, stem_end));
  if (!ext.empty()) {
    out += '.';
    out += ext;
  }
  return out;
}

bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

std::optional<std::string> delete_file(const std::string& path) {
  // unlink removes a link itself, not its target, and errno is read before another call can change
  // it.
  if (::unlink(path.c_str()) != 0) return system_message(errno);
  return std::nullopt;
}

std::string system_message(int err) {
  if (err == ENOSPC || err == EDQUOT) return "disk penuh (ruang disk tidak cukup)";
  return std::generic_category().message(err);
}

}  // namespace tj
