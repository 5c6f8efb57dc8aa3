// Two hosts on the same per-user folders: one host's start-up never lists or
// deletes a recovery file the other has open or is writing.
#include <gtest/gtest.h>

#include "test_support.h"

namespace tj {
namespace {

namespace fs = std::filesystem;

// A second host whose per-user folders are those of `first`.
struct SecondHost : test::Host {
  explicit SecondHost(const test::Host& first) { env = first.env; }
};

TEST(InUse, OpenNeverSavedProjectOfAnotherHostIsLeftAlone) {
  for (const bool with_rows : {false, true}) {
    SCOPED_TRACE(with_rows ? "with rows" : "without rows");
    test::Host first;
    const std::string path = first.new_project()["path"];
    if (with_rows) first.put(test::J(R"([["legacy.ls","k","v"]])"));

    SecondHost second(first);
    const auto startup = second.ok("app_startup");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(startup["recovery"].size(), 0u) << startup.dump();
    // The first host goes on writing to the same file.
    first.put(test::J(R"([["legacy.ls","k2","v2"]])"));
    EXPECT_EQ(first.entries().size(), with_rows ? 2u : 1u);
  }
}

TEST(InUse, FileHeldByAWriterIsKeptAndSkipped) {
  test::Host first;
  const std::string path = first.new_project()["path"];
  first.put(test::J(R"([["legacy.ls","k","v"]])"));
  first.ok("project_close", {{"discard", false}});

  // Another program is in the middle of a write: readers get SQLITE_BUSY.
  test::Db writer(path);
  writer.exec("BEGIN EXCLUSIVE");
  writer.exec("INSERT INTO kv VALUES('legacy.ls','k3','v3',1)");
  SecondHost second(first);
  const auto startup = second.ok("app_startup");
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(startup["recovery"].size(), 0u);
  writer.exec("COMMIT");

  // Once the writer is done, the file is an ordinary recoverable project.
  const auto later = second.ok("app_startup");
  ASSERT_EQ(later["recovery"].size(), 1u);
  EXPECT_EQ(later["recovery"][0]["entries"], 2);
}

TEST(InUse, ClosedProjectsAreScannedAsBefore) {
  test::Host first;
  const std::string empty = first.new_project()["path"];
  first.ok("project_close", {{"discard", false}});
  SecondHost second(first);
  second.ok("app_startup");
  EXPECT_FALSE(fs::exists(empty));  // no rows and nobody holds it: deleted
}

TEST(InUse, AProjectOpenInAnotherWindowIsRefusedUntilItIsClosed) {
  test::Host first;
  first.new_project();
  first.put(test::J(R"([["legacy.ls","k","v"]])"));
  const std::string path = first.dir.str("Jalan Desa.taksorajt");
  first.ok("project_save_as", {{"path", path}});

  SecondHost second(first);
  const ChannelReply refused = second.call_json("project_open", {{"path", path}});
  EXPECT_NE(refused.status, kOk);
  EXPECT_EQ(test::error_text(refused),
            "Proyek ini sedang terbuka di jendela Taksora Jalantara lain. Tutup proyek di jendela "
            "itu dulu, lalu buka lagi di sini.");
  EXPECT_TRUE(second.ok("project_info").is_null()) << "nothing was opened";
  // The first window opening its own file again is no conflict.
  EXPECT_EQ(first.ok("project_open", {{"path", path}})["path"], path);
  first.put(test::J(R"([["legacy.ls","k2","v2"]])"));

  first.ok("project_close", {{"discard", false}});
  const auto opened = second.ok("project_open", {{"path", path}});
  EXPECT_EQ(opened["entries"], 2);
}

}  // namespace
}  // namespace tj
