// Whole-file reads and writes of the host's own files (the recent list,
// exported files): one durable replace, one bounded read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tj {

// Closes a descriptor on every path out of a scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, or 0.
  int close();

 private:
  int fd_;
};

// Replaces `target` by `bytes` so that a crash at any moment leaves either
// its old content or all of the new: writes `temp` (created or truncated),
// flushes it to the disk, renames it over `target` and flushes the folder.
// On failure `temp` is removed and the errno of the failing call returned;
// 0 on success.
int replace_file_durably(const std::string& target, const std::string& temp,
                         std::string_view bytes);

// The content of `path` when it is a regular file of at most `max_bytes`
// (links followed); nullopt for anything else: a folder, a pipe, a device,
// a larger file, a read error. Never blocks on a pipe.
std::optional<std::string> read_regular_file(const std::string& path, std::uint64_t max_bytes);

}  // namespace tj
