// File export and read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/headers.h"
#include "store/fs_util.h"

namespace fs = std::filesystem;

namespace tj::cmd {

inline constexpr std::uint64_t MAX_READ_BYTES = 419430400;  // 400 × 1024 × 1024

namespace {

// Closes a descriptor on every path out of a scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, or 0.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes the whole body and flushes it to the disk; the errno of the first
// failure, or 0.
int write_file(const std::string& path, std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return errno;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Durability: the bytes are on the disk before the part file takes the
  // target's name.
  if (::fsync(fd.get()) != 0) return errno;
  return fd.close();
}

void sync_parent(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  Fd dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

ChannelReply export_write(AppState&, const HostEnv&, const ChannelRequest& req) {
  if (!req.raw) return error_reply("Data ekspor tidak valid.");
  const auto header = header_text(req, "x-path");
  if (!header) return error_reply("Lokasi file tidak ada.");
  const auto target = percent_decode(*header);
  if (!target) return error_reply("Nama file tidak valid.");
  if (!file_name_of(*target)) return error_reply("Lokasi file tidak valid.");
  const std::string part = with_extension(*target, "taksorajt-part");

  if (const int err = write_file(part, req.body); err != 0) return error_reply(system_message(err));
  if (std::rename(part.c_str(), target->c_str()) != 0) {
    const int err = errno;
    delete_file(part);  // a failed delete is ignored
    return error_reply(system_message(err));
  }
  sync_parent(*target);
  return null_reply();
}

ChannelReply read_file_bytes(AppState&, const HostEnv&, const ChannelRequest& req) {
  ArgDecoder args(req, "read_file_bytes");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();

  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return error_reply(system_message(errno));
  if (!S_ISREG(st.st_mode)) return error_reply("Bukan file.");
  if (static_cast<std::uint64_t>(st.st_size) > MAX_READ_BYTES)
    return error_reply("File terlalu besar (maksimal 400 MB).");

  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return error_reply(system_message(errno));
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t filled = 0;
  for (;;) {
    ssize_t n;
    if (filled < bytes.size()) {
      n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
      if (n > 0) filled += static_cast<std::size_t>(n);
    } else {
      // Full at the reported size: look for more (a file that grew since).
      char more[65536];
      n = ::read(fd.get(), more, sizeof more);
      if (n > 0) {
        bytes.append(more, static_cast<std::size_t>(n));
        filled = bytes.size();
      }
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_reply(system_message(errno));
    }
    if (n == 0) break;
  }
  bytes.resize(filled);
  return raw_reply(std::move(bytes));
}

}  // namespace tj::cmd
