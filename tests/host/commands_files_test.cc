// export_write and read_file_bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "test_support.h"

namespace tj {
namespace {

using test::Host;
namespace fs = std::filesystem;

// Exercises export_write, which takes a raw body and a percent-encoded target in the x-path
// header, and read_file_bytes, which takes a JSON path and replies with raw bytes. Exports go to a
// part file that is then renamed over the target, and the tests block either step by placing a
// folder in its way. The function here builds the header values: ASCII letters, digits and nine
// marks stay, and other bytes become a percent sign and two upper-case hex digits, so a space
// turns into %20. The last test sends a NUL inside a path to five commands.
std::string enc(std::string_view text) {
  // encodeURIComponent
  static const char* keep = "-_.!~*'()";
  std::string out;
  for (unsigned char c : text) {
    // isalnum depends on the locale, so the bound keeps bytes of multi-byte characters from
    // passing as letters.
    if (std::isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x80 && std::strchr(keep, c)) {
      out += static_cast<char>(c);
    } else {
      // Exactly enough for the percent sign, two digits and the terminator.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// Identifies the file behind a name: writing in place keeps the number, while a rename over the
// name brings another. If stat fails, the zeroed struct gives 0.
ino_t inode(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

// The name holds characters that are easily mangled on the way: "100%" travels as "100%25", and
// the space, "#" and non-ASCII letters are encoded as well.
TEST(Export, WritesUnderExactlyTheEncodedName) {
  Host host;
  const std::string target = host.dir.str("Laporan #1 100% Jalan Ëra, Ruas 3 — RAB.xlsx");
  ChannelReply r = host.raw("export_write", "PK\x03\x04 isi", {{"x-path", enc(target)}});
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(r.body, "null");
  EXPECT_EQ(test::read_text(target), "PK\x03\x04 isi");
  // Nothing else is left in the folder (no part file).
  int files = 0;
  for (const auto& e : fs::directory_iterator(host.dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(Export, ReplacesAnExistingFileInOneRename) {
  Host host;
  const std::string target = host.dir.str("laporan.csv");
  test::write_text(target, "lama");
  const ino_t before = inode(target);
  EXPECT_EQ(host.raw("export_write", "baru", {{"x-path", enc(target)}}).body, "null");
  EXPECT_EQ(test::read_text(target), "baru");
  // Old and new file both exist until the rename, so the new one cannot have reused the old
  // number.
  EXPECT_NE(inode(target), before);  // a new file took the name
}

// The part file's name is the target's with its extension replaced, so laporan.xlsx gives
// laporan.taksorajt-part. A folder cannot be opened for writing, so the export stops with EISDIR
// before the rename.
TEST(Export, FailedWriteKeepsTheOldContent) {
  Host host;
  const std::string target = host.dir.str("laporan.xlsx");
  test::write_text(target, "lama");
  // The part file's name is taken by a folder, so the write fails.
  fs::create_directory(host.dir.str("laporan.taksorajt-part"));
  ChannelReply r = host.raw("export_write", "baru", {{"x-path", enc(target)}});
  // The expected text is taken from the system for this errno, so it follows the platform's
  // wording.
  EXPECT_COMMAND_ERROR(r, std::generic_category().message(EISDIR));
  EXPECT_EQ(test::read_text(target), "lama");
}

// With no extension to replace, the part extension is appended. Once the blocking folder is
// removed, the same request succeeds and the part file is gone afterwards.
TEST(Export, TargetWithoutExtensionUsesTheTaksorajtPartExtension) {
  Host host;
  const std::string target = host.dir.str("laporan");
  fs::create_directory(target + ".taksorajt-part");  // proves the part file's name
  EXPECT_COMMAND_ERROR(host.raw("export_write", "x", {{"x-path", enc(target)}}),
                       std::generic_category().message(EISDIR));
  EXPECT_FALSE(fs::exists(target));
  fs::remove(target + ".taksorajt-part");
  EXPECT_EQ(host.raw("export_write", "x", {{"x-path", enc(target)}}).body, "null");
  EXPECT_EQ(test::read_text(target), "x");
  EXPECT_FALSE(fs::exists(target + ".taksorajt-part"));
}

TEST(Export, MissingFolderRepliesTheSystemMessageAndLeavesNoFile) {
  Host host;
  const std::string target = host.dir.str("tidak-ada/laporan.xlsx");
  EXPECT_COMMAND_ERROR(host.raw("export_write", "x", {{"x-path", enc(target)}}),
                       std::generic_category().message(ENOENT));
  EXPECT_FALSE(fs::exists(host.dir.str("tidak-ada")));
}

// Here the part file can be written and only the rename fails, since a file cannot replace a
// folder. This is the path on which the command has to clean up after itself.
TEST(Export, FailedRenameDeletesThePartFile) {
  Host host;
  const std::string target = host.dir.str("tujuan.xlsx");
  fs::create_directories(target + "/isi");  // a non-empty folder under the target's name
  ChannelReply r = host.raw("export_write", "x", {{"x-path", enc(target)}});
  EXPECT_EQ(r.status, kCommandFailed);
  EXPECT_EQ(test::error_text(r), std::generic_category().message(EISDIR));
  EXPECT_FALSE(fs::exists(host.dir.str("tujuan.taksorajt-part")));
  EXPECT_TRUE(fs::is_directory(target));
}

TEST(Export, EmptyBodyWritesAnEmptyFile) {
  Host host;
  const std::string target = host.dir.str("kosong.txt");
  EXPECT_EQ(host.raw("export_write", "", {{"x-path", enc(target)}}).body, "null");
  EXPECT_TRUE(fs::is_regular_file(target));
  EXPECT_EQ(fs::file_size(target), 0u);
}

TEST(Export, LargeBodyIsWrittenWhole) {
  Host host;
  const std::string target = host.dir.str("besar.bin");
  // 20,971,523 bytes, an odd length that no even block size divides, so a lost last block would
  // show. The NUL set below catches code that treats the body as a C string.
  std::string bytes(20 * 1024 * 1024 + 3, 'b');
  bytes[12345] = '\0';
  EXPECT_EQ(host.raw("export_write", bytes, {{"x-path", enc(target)}}).body, "null");
  EXPECT_EQ(test::read_text(target), bytes);
}

struct ExportErrorCase {
  // Becomes the end of the test's name, so it must be unique and use only letters and digits.
  const char* name;
  bool raw;
  const char* body;
  std::optional<std::string> path_header;  // nullopt: no header
  const char* text;
};

class ExportErrors : public ::testing::TestWithParam<ExportErrorCase> {};

// Folder "d" is the target folder of the rows that name one, and it must still be empty after the
// refusal, with no part file either.
TEST_P(ExportErrors, ReplyTheirTextAndWriteNothing) {
  const auto& c = GetParam();
  Host host;
  fs::create_directories(host.dir.str("d"));
  ChannelRequest req;
  req.name = "export_write";
  req.raw = c.raw;
  req.body = c.body;
  if (c.path_header) {
    std::string value = *c.path_header;
    // The folder is encoded before it is put in, so that only the row's own characters can cause
    // the error.
    if (auto at = value.find("{d}"); at != std::string::npos)
      value.replace(at, 3, enc(host.dir.str("d")));
    req.headers = {{"x-path", value}};
  }
  auto reply = host.invoke(req);
  ASSERT_TRUE(reply);
  EXPECT_COMMAND_ERROR(*reply, c.text);
  EXPECT_TRUE(fs::is_empty(host.dir.str("d")));
}

// The rows also fix the order of the checks: JsonBeforeHeader lacks both a raw body and a header
// and gets the text about the data. After the header come percent decoding and UTF-8, then the
// path itself, where an empty path, the root and a final ".." name no file.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportErrors,
    ::testing::Values(
        ExportErrorCase{"JsonStringBody", false, "\"isi laporan\"", "{d}%2Fa.txt",
                        "Data ekspor tidak valid."},
        ExportErrorCase{"JsonNullBody", false, "null", "{d}%2Fa.txt", "Data ekspor tidak valid."},
        ExportErrorCase{"JsonBeforeHeader", false, "{}", std::nullopt, "Data ekspor tidak valid."},
        ExportErrorCase{"NoHeader", true, "x", std::nullopt, "Lokasi file tidak ada."},
        ExportErrorCase{"HeaderNotAscii", true, "x", "{d}/\xC3\xA9.txt", "Lokasi file tidak ada."},
        ExportErrorCase{"HeaderControl", true, "x", "{d}/a\x01.txt", "Lokasi file tidak ada."},
        ExportErrorCase{"BadPercent", true, "x", "{d}%2Fa%zz.txt", "Nama file tidak valid."},
        ExportErrorCase{"NotUtf8", true, "x", "{d}%2F%FF.txt", "Nama file tidak valid."},
        ExportErrorCase{"EmptyPath", true, "x", "", "Lokasi file tidak valid."},
        ExportErrorCase{"Root", true, "x", "%2F", "Lokasi file tidak valid."},
        ExportErrorCase{"DotDot", true, "x", "{d}%2F..", "Lokasi file tidak valid."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReadFile, RepliesTheBytesRaw) {
  Host host;
  // The length counts 13 characters of text, the NUL and the 0xFF byte; without it the string
  // would end at the NUL.
  std::string bytes("ISO-10303-21;\0\xff", 15);
  test::write_text(host.dir.str("model.ifc"), bytes);
  ChannelReply r = host.call_json("read_file_bytes", {{"path", host.dir.str("model.ifc")}});
  EXPECT_EQ(r.status, kOk);
  EXPECT_TRUE(r.raw);
  EXPECT_EQ(r.body, bytes);
  // Links are followed.
  fs::create_symlink(host.dir.str("model.ifc"), host.dir.str("tautan.ifc"));
  EXPECT_EQ(host.call_json("read_file_bytes", {{"path", host.dir.str("tautan.ifc")}}).body, bytes);
  // An empty file still gets a raw reply with an empty body, not a JSON value.
  test::write_text(host.dir.str("kosong.ifc"), "");
  r = host.call_json("read_file_bytes", {{"path", host.dir.str("kosong.ifc")}});
  EXPECT_TRUE(r.raw);
  EXPECT_EQ(r.body, "");
}

// The link is followed before the kind is checked, so a link to a folder is refused like the
// folder itself.
TEST(ReadFile, FolderIsNotAFile) {
  Host host;
  EXPECT_COMMAND_ERROR(host.call_json("read_file_bytes", {{"path", host.dir.str()}}),
                       "Bukan file.");
  fs::create_symlink(host.dir.str(), host.dir.str("tautan-folder"));
  EXPECT_COMMAND_ERROR(host.call_json("read_file_bytes", {{"path", host.dir.str("tautan-folder")}}),
                       "Bukan file.");
}

TEST(ReadFile, MissingFileRepliesTheSystemMessage) {
  Host host;
  EXPECT_COMMAND_ERROR(host.call_json("read_file_bytes", {{"path", host.dir.str("hilang.ifc")}}),
                       std::generic_category().message(ENOENT));
}

TEST(ReadFile, SizeLimitIs400MiB) {
  Host host;
  const std::string path = host.dir.str("besar.ifc");
  // 400 * 1024 * 1024. The limit is inclusive: one byte more is refused, and exactly this size is
  // read whole into the reply.
  constexpr off_t kLimit = 419430400;
  test::write_text(path, "");
  // Sparse files: no disk space is used.
  ASSERT_EQ(::truncate(path.c_str(), kLimit + 1), 0);
  EXPECT_COMMAND_ERROR(host.call_json("read_file_bytes", {{"path", path}}),
                       "File terlalu besar (maksimal 400 MB).");
  ASSERT_EQ(::truncate(path.c_str(), kLimit), 0);
  ChannelReply r = host.call_json("read_file_bytes", {{"path", path}});
  EXPECT_EQ(r.status, kOk);
  EXPECT_TRUE(r.raw);
  EXPECT_EQ(r.body.size(), static_cast<std::size_t>(kLimit));
}

// A NUL inside a path would cut it short at the system call, so that the
// command acts on another file than the one named: refused instead.
TEST(Paths, NulInsideAnyPathIsAnInvalidName) {
  Host host;
  host.new_project();
  // This file exists, so a path cut at the NUL would find something to read or overwrite.
  const std::string real = host.dir.str("asli.taksorajt");
  test::write_text(real, "isi");
  // The NUL is added as a one-character string, because inside a plain literal it would end the
  // text.
  const std::string cut = real + std::string(1, '\0') + ".xlsx";
  const nlohmann::json path_arg = {{"path", cut}};
  struct Case {
    const char* command;
    ChannelReply reply;
  };
  // The commands all run while this table is built; their replies and the state they leave are
  // checked afterwards.
  const Case cases[] = {
      {"export_write", host.raw("export_write", "baru", {{"x-path", enc(real) + "%00.xlsx"}})},
      {"project_save_as", host.call_json("project_save_as", path_arg)},
      {"project_open", host.call_json("project_open", path_arg)},
      {"read_file_bytes", host.call_json("read_file_bytes", path_arg)},
      {"recovery_discard",
       host.call_json("recovery_discard",
                      {{"path", host.recovery_dir() + "/x.taksorajt" + std::string(1, '\0')}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_COMMAND_ERROR(c.reply, "Nama file tidak valid.");
  }
  EXPECT_EQ(test::read_text(real), "isi");  // the file before the NUL is untouched
  // Neither project_save_as nor project_open took effect: the project from the start is still open
  // and untitled.
  EXPECT_TRUE(host.ok("project_info")["untitled"]);
}

}  // namespace
}  // namespace tj
