#include "store/in_use.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tj {
namespace {

// SQLite locks bytes from 1 GiB on; this one lies far above them.
constexpr off_t kMarkByte = off_t{1} << 40;

bool lock(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkByte;
  fl.l_len = 1;
  // Open-file-description locks: owned by this descriptor, so closing any
  // other descriptor of the file (SQLite's included) never drops them.
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

InUse& InUse::operator=(InUse&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

InUse::~InUse() {
  if (fd_ >= 0) ::close(fd_);
}

InUse InUse::shared(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return InUse();
  if (!lock(fd, F_RDLCK)) {
    ::close(fd);
    return InUse();
  }
  return InUse(fd);
}

std::optional<InUse> InUse::exclusive(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return InUse();
  if (lock(fd, F_WRLCK)) return InUse(fd);
  const int err = errno;
  ::close(fd);
  if (err == EAGAIN || err == EACCES) return std::nullopt;
  return InUse();  // locks unsupported here: nothing to learn from them
}

bool InUse::held_by_others(const std::string& path) {
  // The probe is released when the mark it took closes with it.
  return !exclusive(path).has_value();
}

}  // namespace tj
