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
  // The shared mark taken in one step with the knowledge that nobody else
  // holds one: nullopt when another connection has the file marked (another
  // host has it open, or its recovery scan is looking at it). The exclusive
  // lock is turned into the shared one on the same descriptor, so two hosts
  // opening at once cannot both pass. A file that cannot be opened for it
  // gives the plain shared mark.
  static std::optional<InUse> owner(const std::string& path);

 private:
  explicit InUse(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tj
