// the Save As copy, same_file and the path rules.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include "store/fs_util.h"
#include "store/project_store.h"
#include "test_support.h"

namespace tj {
namespace {

using test::Db;
using test::TempDir;
namespace fs = std::filesystem;

// Adds rows k0 to k(rows-1) to a new project, so a later entry count tells which project a file's
// content came from. The checks are EXPECT because gtest's ASSERT macros need a function returning
// void, and this one returns the open project.
Project make_project(const std::string& path, int rows) {
  auto created = create_project(path);
  EXPECT_TRUE(created.ok());
  Project p = created.take();
  for (int i = 0; i < rows; ++i) {
    const std::string sql = "INSERT INTO kv VALUES('legacy.ls','k" + std::to_string(i) + "','v',1)";
    // The returned status converts to true when it carries an error, so false means the insert
    // worked.
    EXPECT_FALSE(sql::exec(p.conn->db(), sql.c_str()));
  }
  return p;
}

TEST(StoreSaveAs, CopiesThroughTheTemporarySibling) {
  TempDir dir;
  Project current = make_project(dir.str("belum/proyek-1.taksorajt"), 3);
  // Neither "baru" nor anything in it exists yet, so success also shows that missing parent
  // folders are made.
  const std::string target = dir.str("baru/Proyek B.taksorajt");  // the folder tree is created
  auto saved = save_project_as(current, target);
  ASSERT_TRUE(saved.ok()) << project_error_text(saved.error());
  EXPECT_EQ(saved.value().path, target);
  EXPECT_FALSE(saved.value().untitled);
  EXPECT_FALSE(fs::exists(dir.str("baru/Proyek B.taksora-tmp")));
  auto info = read_info(saved.value());
  ASSERT_TRUE(info.ok());
  // Three entries match the three rows make_project put into the source.
  EXPECT_EQ(info.value().entries, 3);
  // The current project is unchanged and still usable.
  EXPECT_EQ(current.path, dir.str("belum/proyek-1.taksorajt"));
  // A project straight from create_project is untitled. Saving as returns a second Project with
  // the flag cleared and leaves the flag of the source alone.
  EXPECT_TRUE(current.untitled);
  EXPECT_TRUE(read_info(current).ok());
  EXPECT_TRUE(fs::exists(current.path));
  // The copy carries the header fields.
  Db db(target);
  EXPECT_EQ(db.one("PRAGMA application_id"), "1414220372");
  EXPECT_EQ(db.one("PRAGMA integrity_check"), "ok");
}

TEST(StoreSaveAs, DeletesAStaleTemporarySiblingFirst) {
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 1);
  const std::string target = dir.str("Proyek B.taksorajt");
  // A stale temporary sibling of an earlier failed attempt: not a database.
  test::write_text(dir.str("Proyek B.taksora-tmp"), "sisa percobaan yang gagal, bukan database");
  // SQLite would refuse the leftover text as "not a database" if the copy were written into it, so
  // success depends on the sibling being deleted first.
  auto saved = save_project_as(current, target);
  ASSERT_TRUE(saved.ok()) << project_error_text(saved.error());
  EXPECT_FALSE(fs::exists(dir.str("Proyek B.taksora-tmp")));
  // Counts through a separate raw connection, so the result does not rely on the Project that the
  // save returned.
  EXPECT_EQ(Db(target).one("SELECT count(*) FROM kv"), "1");
}

TEST(StoreSaveAs, ReplacesAnExistingTarget) {
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 2);
  const std::string target = dir.str("lama.taksorajt");
  { Project old = make_project(target, 7); }
  auto saved = save_project_as(current, target);
  ASSERT_TRUE(saved.ok());
  // The old target held k0 to k6 and the source holds k0 and k1. A count of 2 means the content
  // was replaced; an untouched or merged target would show 7.
  EXPECT_EQ(read_info(saved.value()).value().entries, 2);
}

TEST(StoreSaveAs, OntoItselfMakesNoCopy) {
  TempDir dir;
  const std::string path = dir.str("p.taksorajt");
  Project current = make_project(path, 2);
  // The inode number tells a file left in place from a new file renamed to the same path, which
  // would have another inode even with equal content.
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  // Another form of the same path.
  auto saved = save_project_as(current, dir.str(".//p.taksorajt"));
  ASSERT_TRUE(saved.ok());
  EXPECT_FALSE(saved.value().untitled);
  // The path comes back exactly as passed, with ".//" kept; only the comparison with the current
  // file sees through the spelling.
  EXPECT_EQ(saved.value().path, dir.str(".//p.taksorajt"));
  EXPECT_FALSE(fs::exists(dir.str("p.taksora-tmp")));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // the same file, not a renamed copy
  EXPECT_EQ(read_info(saved.value()).value().entries, 2);
}

TEST(StoreSaveAs, TargetWithoutExtensionGetsTheTemporaryExtensionAppended) {
  EXPECT_EQ(save_as_temp_path("/x/Proyek A.taksorajt"), "/x/Proyek A.taksora-tmp");
  EXPECT_EQ(save_as_temp_path("/x/Proyek"), "/x/Proyek.taksora-tmp");
  // Only the last extension is swapped: "a.b.db" loses ".db" and keeps ".b".
  EXPECT_EQ(save_as_temp_path("/x/a.b.db"), "/x/a.b.taksora-tmp");
  // A name whose only dot is the leading one has no extension, so the temporary one is appended
  // instead of replacing the whole name.
  EXPECT_EQ(save_as_temp_path("/x/.tersembunyi"), "/x/.tersembunyi.taksora-tmp");
}

TEST(StoreSaveAs, FailedRenameRemovesTheTemporarySibling) {
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 1);
  // The target is a non-empty folder: the rename over it fails.
  const std::string target = dir.str("tujuan.taksorajt");
  // The child folder makes the target non-empty, so the copy itself can succeed and only the final
  // step onto the target fails.
  fs::create_directories(target + "/isi");
  auto saved = save_project_as(current, target);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().kind, ProjectErrorKind::Io);
  // rfind with position 0 is a "starts with" test. The rest of the message is left unchecked.
  EXPECT_EQ(project_error_text(saved.error()).rfind("Gagal mengakses file: ", 0), 0u);
  EXPECT_FALSE(fs::exists(dir.str("tujuan.taksora-tmp")));
  // SQLite names a rollback journal after its database plus "-journal", so cleaning up means
  // removing this second file as well.
  EXPECT_FALSE(fs::exists(dir.str("tujuan.taksora-tmp-journal")));
  fs::remove_all(target);
  // The same call with the obstacle gone shows that the failed attempt left the source project
  // usable and nothing in the way.
  auto again = save_project_as(current, target);
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE(fs::exists(dir.str("tujuan.taksora-tmp")));
}

TEST(StoreSaveAs, UnwritableFolderFailsWithoutTouchingTheProject) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 1);
  fs::create_directory(dir.str("ro"));
  // Read and execute without write lets the folder be entered but no file be created in it. It
  // stays empty, so TempDir can still remove it: deleting an empty folder needs write permission
  // on its parent only.
  fs::permissions(dir.str("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  auto saved = save_project_as(current, dir.str("ro/b.taksorajt"));
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(read_info(current).ok());
}

TEST(StoreSaveAs, TheCopyIsCheckedLikeAnyOpen) {
  // A copy of a file whose format row is foreign would be refused on open;
  // the current project can only be a project, so check the open of a copy
  // of a healthy project is titled.
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 0);
  auto saved = save_project_as(current, dir.str("b.taksorajt"));
  ASSERT_TRUE(saved.ok());
  EXPECT_FALSE(saved.value().untitled);
}

TEST(StoreSaveAs, LargeProjectIsCopiedCompletely) {
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 0);
  // About 4 MB: many backup steps of 100 pages.
  ASSERT_FALSE(
      sql::exec(current.conn->db(),
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                "INSERT INTO kv SELECT 'legacy.ls', 'k'||i, hex(randomblob(1000)), 1 FROM n"));
  auto saved = save_project_as(current, dir.str("b.taksorajt"));
  ASSERT_TRUE(saved.ok());
  // Both files are opened beside the connections that the projects still hold; SQLite permits
  // several connections to one file.
  Db a(current.path), b(dir.str("b.taksorajt"));
  // Db::one returns a single column, so the total length and the row count are joined into one
  // string, here "4000000:2000" on both sides.
  EXPECT_EQ(a.one("SELECT sum(length(value)) || ':' || count(*) FROM kv"),
            b.one("SELECT sum(length(value)) || ':' || count(*) FROM kv"));
  EXPECT_EQ(b.one("PRAGMA integrity_check"), "ok");
}

// same_file and the component rules.
struct SameFileCase {
  // "{d}" stands for the folder of the suite, whose name is not known when the parameter list is
  // built; expand fills it in while the test runs.
  const char* a;
  const char* b;
  bool same;
};

// One folder serves all the cases, because they only compare paths and change nothing in it.
class SameFile : public ::testing::TestWithParam<SameFileCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    fs::create_directories(dir_->str("d/sub"));
    test::write_text(dir_->str("d/f.taksorajt"), "x");
    // Holds the same content as f.taksorajt, so a comparison by content would wrongly call the two
    // files the same.
    test::write_text(dir_->str("d/g.taksorajt"), "x");
    fs::create_symlink(dir_->str("d/f.taksorajt"), dir_->str("d/link.taksorajt"));
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string expand(const char* p) {
    std::string s = p;
    // Replaces the first "{d}", three characters long, with the real folder. Strings without it,
    // such as "relatif/a", pass through unchanged and stay relative.
    if (auto at = s.find("{d}"); at != std::string::npos) s.replace(at, 3, dir_->str("d"));
    return s;
  }
  // Static because gtest makes a new fixture object for each case, while the folder has to last
  // from SetUpTestSuite to TearDownTestSuite.
  static TempDir* dir_;
};
TempDir* SameFile::dir_ = nullptr;

TEST_P(SameFile, ComparesCanonicalFormsOrThePathsAsPassed) {
  const auto& c = GetParam();
  // The failure message prints the unexpanded patterns, which match the entries of the list below.
  EXPECT_EQ(same_file(expand(c.a), expand(c.b)), c.same) << c.a << " vs " << c.b;
}

// "sub/.." is resolved for f.taksorajt because that file exists, but not for the missing
// hilang.taksorajt, where the components differ and the answer is false. The case of f against F
// expects a file system that tells upper from lower case.
INSTANTIATE_TEST_SUITE_P(
    Store, SameFile,
    ::testing::Values(SameFileCase{"{d}/f.taksorajt", "{d}/f.taksorajt", true},
                      SameFileCase{"{d}/f.taksorajt", "{d}/sub/../f.taksorajt", true},
                      SameFileCase{"{d}/f.taksorajt", "{d}//./f.taksorajt", true},
                      SameFileCase{"{d}/f.taksorajt", "{d}/link.taksorajt", true},
                      SameFileCase{"{d}/f.taksorajt", "{d}/g.taksorajt", false},
                      SameFileCase{"{d}/f.taksorajt", "{d}/F.taksorajt", false},
                      // Missing files: the paths as passed, component by component.
                      SameFileCase{"{d}/hilang.taksorajt", "{d}//hilang.taksorajt/", true},
                      SameFileCase{"{d}/hilang.taksorajt", "{d}/./hilang.taksorajt", true},
                      SameFileCase{"{d}/hilang.taksorajt", "{d}/sub/../hilang.taksorajt", false},
                      SameFileCase{"relatif/a", "relatif/a", true},
                      SameFileCase{"./a", "a", false}));

TEST(StorePaths, Components) {
  using V = std::vector<std::string>;
  // The root counts as a component of its own, while doubled slashes, inner "." parts and a
  // trailing slash vanish.
  EXPECT_EQ(path_components("/a//b/./c/"), (V{"/", "a", "b", "c"}));
  // A leading "." is kept and ".." is not resolved, which is why same_file tells "./a" from "a"
  // when neither exists.
  EXPECT_EQ(path_components("./a/../b"), (V{".", "a", "..", "b"}));
  EXPECT_EQ(path_components(""), V{});
  EXPECT_TRUE(path_starts_with("/r/belum-disimpan/x.taksorajt", "/r/belum-disimpan"));
  EXPECT_TRUE(path_starts_with("/r/belum-disimpan/x.taksorajt", "/r/belum-disimpan/"));
  // The prefix is matched by whole components. A plain string prefix would accept
  // "belum-disimpan-lain" as lying inside "belum-disimpan".
  EXPECT_FALSE(path_starts_with("/r/belum-disimpan-lain/x", "/r/belum-disimpan"));
}

struct NameCase {
  const char* path;
  std::optional<std::string> name;
  // Null means no extension at all, as in "laporan"; an empty string means a final dot with
  // nothing after it, as in "titik.".
  std::optional<std::string> ext;
  const char* with_part;  // with_extension(path, "taksorajt-part")
};

class FileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNames, FollowTheOriginalPathRules) {
  const auto& c = GetParam();
  EXPECT_EQ(file_name_of(c.path), c.name) << c.path;
  EXPECT_EQ(extension_of(c.path), c.ext) << c.path;
  EXPECT_EQ(with_extension(c.path, "taksorajt-part"), c.with_part) << c.path;
}

// In "/a/.." the last part is not a file name, so name and extension are null, yet with_extension
// still appends: "/a/.." plus ".taksorajt-part" gives three dots in a row. The trailing slash of
// "/a/b/" is dropped before the extension is added.
INSTANTIATE_TEST_SUITE_P(
    Store, FileNames,
    ::testing::Values(NameCase{"/a/laporan.xlsx", "laporan.xlsx", "xlsx",
                               "/a/laporan.taksorajt-part"},
                      NameCase{"/a/laporan", "laporan", std::nullopt, "/a/laporan.taksorajt-part"},
                      NameCase{"/a/.env", ".env", std::nullopt, "/a/.env.taksorajt-part"},
                      NameCase{"/a/b.tar.gz", "b.tar.gz", "gz", "/a/b.tar.taksorajt-part"},
                      NameCase{"/a/titik.", "titik.", "", "/a/titik.taksorajt-part"},
                      NameCase{"/a/b/", "b", std::nullopt, "/a/b.taksorajt-part"},
                      NameCase{"", std::nullopt, std::nullopt, ".taksorajt-part"},
                      NameCase{"/", std::nullopt, std::nullopt, "/.taksorajt-part"},
                      NameCase{"/a/..", std::nullopt, std::nullopt, "/a/...taksorajt-part"},
                      NameCase{"..", std::nullopt, std::nullopt, "...taksorajt-part"}));

// Files of this process may grow to `bytes` only while it lives.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write fails
    // with EFBIG instead and the code under test sees an ordinary error.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before);
    // Starting from the old values keeps the hard limit. An unprivileged process may raise its
    // soft limit again only up to that, so lowering both would make the restore fail.
    rlimit small = before;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
  rlimit before{};
};

TEST(StoreSaveAs, AFailedCopyLeavesNoTemporaryFilesAndTheNextOneWorks) {
  TempDir dir;
  Project current = make_project(dir.str("a.taksorajt"), 4000);
  const std::string target = dir.str("Proyek B.taksorajt");
  {
    // The copy's writes are refused part way through.
    FileSizeLimit limit(64 * 1024 + 100);
    // The limit is 64 * 1024 + 100 = 65,636 bytes, 100 past a multiple of 4096. The source is
    // already written and is only read here, so the limit hits the growing copy.
    auto saved = save_project_as(current, target);
    // Leaving early through this ASSERT still runs the destructor of the limit, so later tests get
    // the old limit back.
    ASSERT_FALSE(saved.ok());
  }
  EXPECT_FALSE(fs::exists(dir.str("Proyek B.taksora-tmp")));
  EXPECT_FALSE(fs::exists(dir.str("Proyek B.taksora-tmp-journal")));
  EXPECT_FALSE(fs::exists(target));
  // The block has ended and the limit is lifted, so this attempt differs from the first only in
  // being allowed to write.
  auto again = save_project_as(current, target);
  ASSERT_TRUE(again.ok()) << project_error_text(again.error());
  EXPECT_EQ(Db(target).one("SELECT count(*) FROM kv"), "4000");
}

TEST(StoreErrors, ADiskFullIsSaidInIndonesian) {
  // The SQLite result code travels in the last field. The expected text replaces the English
  // message instead of quoting it.
  EXPECT_EQ(project_error_text(ProjectError{ProjectErrorKind::Database, "database or disk is full",
                                            0, SQLITE_FULL}),
            "Disk penuh: file proyek tidak bisa ditulis. Kosongkan ruang di disk itu (atau simpan "
            "ke disk lain), lalu simpan lagi.");
  // The same condition reported by the operating system as an errno value rather than by SQLite.
  EXPECT_EQ(system_message(ENOSPC), "disk penuh (ruang disk tidak cukup)");
  // A write into a project that cannot grow any more.
  TempDir dir;
  Project p = make_project(dir.str("penuh.taksorajt"), 1);
  // Capping the page count makes SQLite return SQLITE_FULL without a full disk. The cap cannot go
  // below the present size of the file, so the project stays valid and just stops growing.
  ASSERT_FALSE(sql::exec(p.conn->db(), "PRAGMA max_page_count=8"));
  Status failed;
  // Stops at the first error. 200 rows of 4000 characters are 800,000 characters, far beyond a few
  // pages, so the loop bound only guards against the cap having no effect.
  for (int i = 0; i < 200 && !failed; ++i) {
    const std::string sql = "INSERT INTO kv VALUES('legacy.ls','b" + std::to_string(i) + "','" +
                            std::string(4000, 'x') + "',1)";
    failed = sql::exec(p.conn->db(), sql.c_str());
  }
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(project_error_text(*failed).rfind("Disk penuh", 0), 0u) << project_error_text(*failed);
}

}  // namespace
}  // namespace tj
