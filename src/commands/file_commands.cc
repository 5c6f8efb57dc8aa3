// File export and read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/headers.h"
#include "store/file_io.h"
#include "store/fs_util.h"

namespace tj::cmd {

inline constexpr std::uint64_t MAX_READ_BYTES = 419430400;  // 400 × 1024 × 1024

// Writes the raw body to the file named by the percent-encoded x-path header. It works without the
// lock, as its table row is Needs::Nothing.
ChannelReply export_write(Call& call) {
  const ChannelRequest& req = call.req;
  if (!req.raw) return error_reply("Data ekspor tidak valid.");
  const auto header = header_text(req, "x-path");
  if (!header) return error_reply("Lokasi file tidak ada.");
  const auto target = percent_decode(*header);
  // Decoding can bring in a NUL from "%00", which header_text lets through as three printable
  // characters.
  if (!target || has_nul(*target)) return error_reply(kInvalidName);
  if (!file_name_of(*target)) return error_reply("Lokasi file tidak valid.");
  const std::string part = with_extension(*target, "taksorajt-part");

  // The result is 0 or an error number, which system_message turns into the reply text.
  if (const int err = replace_file_durably(*target, part, req.body); err != 0)
    return error_reply(system_message(err));
  return null_reply();
}

ChannelReply read_file_bytes(Call& call) {
  ArgDecoder args(call.req, "read_file_bytes");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();
  if (has_nul(path)) return error_reply(kInvalidName);

  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return error_reply(system_message(errno));
  // stat follows links, so a link to a regular file passes; folders and devices stop here, before
  // the open.
  if (!S_ISREG(st.st_mode)) return error_reply("Bukan file.");
  if (static_cast<std::uint64_t>(st.st_size) > MAX_READ_BYTES)
    return error_reply("File terlalu besar (maksimal 400 MB).");

  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return error_reply(system_message(errno));
  // The size from stat is a first guess; the loop below settles the true length by reading until
  // end of file.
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
      // Interrupted before any byte arrived: filled is unchanged, so the same read is tried again.
      if (errno == EINTR) continue;
      return error_reply(system_message(errno));
    }
    if (n == 0) break;
  }
  // Drops the unread tail if the file shrank: with 100 bytes reported and 60 read, 60 remain
  // instead of 60 plus 40 NULs.
  bytes.resize(filled);
  return raw_reply(std::move(bytes));
}

}  // namespace tj::cmd
