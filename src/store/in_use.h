// Marks a project file as open by a host, so that another host's recovery
// scan leaves it alone: an advisory lock on one byte far beyond the bytes
// SQLite locks (it never conflicts with them), held on its own descriptor.
#pragma once

#include <optional>
#include <string>

namespace tj {

class InUse {
 public:
  InUse() = default;
  InUse(InUse&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  InUse& operator=(InUse&& other) noexcept;
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;
  ~InUse();

  // The shared mark of an open project; best effort, a failure holds nothing.
  static InUse shared(const std::string& path);
  // The exclusive mark of the recovery scan; nullopt when another
  // connection holds the file open (the mark cannot be taken). A file that
  // cannot be opened for it gives an empty mark.
  static std::optional<InUse> exclusive(const std::string& path);
  // Whether another connection holds a mark on the file (another host has it
  // open, or its recovery scan is looking at it). Takes nothing.
  static bool held_by_others(const std::string& path);

 private:
  explicit InUse(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tj
