// project lifecycle and recovery.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "store/fs_util.h"
#include "test_support.h"

namespace tj {
namespace {

using test::Db;
using test::Host;
using test::J;
namespace fs = std::filesystem;

// Drives a host by command name through the life of a project (new, open, save as, close, discard,
// start-up) and checks each reply against the files left on disk. A new project, or one opened
// from the recovery folder, is untitled, and a save makes it titled; that flag decides whether
// closing may delete the file and whether the recent list takes it up. Fixtures come from a
// separate host or from direct database writes, so the host under test meets them as files it has
// not seen. The start-up tests fill the recovery folder or the argument list first, then check
// what is listed, deleted, kept or offered for opening.
std::string path_of(const nlohmann::json& info) { return info["path"].get<std::string>(); }

// A titled project file with `rows` kv rows, made by a host of its own.
std::string make_titled(const std::string& path, int rows, const std::string& title = "") {
  // A separate host keeps this save out of the recent list of the host under test, whose entries
  // several tests count.
  Host maker;
  maker.new_project();
  // Each row gets its own key (k0, k1, ...), so rows = 2 gives a project that reports 2 entries.
  for (int i = 0; i < rows; ++i)
    maker.put(nlohmann::json::array(
        {nlohmann::json::array({"legacy.ls", "k" + std::to_string(i), "v"})}));
  // The title is set before the save so that the saved file carries it. An empty title skips the
  // command.
  if (!title.empty()) maker.call_json("project_set_title", {{"title", title}});
  const auto info = maker.ok("project_save_as", {{"path", path}});
  return path_of(info);
}

TEST(Lifecycle, NewMakesAnUntitledFileInTheRecoveryFolder) {
  Host host;
  // The file name carries a time stamp, so the clock is read on both sides of the call and the
  // test needs no fixed time: before <= stamp <= after.
  const std::int64_t before = now_ms();
  const auto info = host.new_project();
  const std::int64_t after = now_ms();
  const std::string path = path_of(info);
  std::smatch m;
  // The match keeps iterators into path, so path must be a named string that outlives it. The
  // assert ends the test before m[1] is read from a failed match.
  ASSERT_TRUE(
      std::regex_match(path, m, std::regex(host.recovery_dir() + "/proyek-(\\d+)\\.taksorajt")));
  const std::int64_t stamp = std::stoll(m[1]);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(info["untitled"], true);
  EXPECT_EQ(info["title"], "");
  EXPECT_EQ(info["entries"], 0);
  EXPECT_EQ(info["app_version"], "2.1.0");
  EXPECT_EQ(info["created"], info["updated"]);
  EXPECT_FALSE(fs::exists(host.recent_path()));  // a new project is not remembered
  // Compares the whole object: project_new and project_info must reply the same fields with the
  // same values.
  EXPECT_EQ(host.ok("project_info"), info);
}

TEST(Lifecycle, NewReplacesTheOpenProjectAndLeavesItsFile) {
  Host host;
  const auto first = host.new_project();
  // The recovery file name is built from a millisecond stamp, so the pause keeps the two projects
  // from getting the same one.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const auto second = host.new_project();
  EXPECT_NE(path_of(first), path_of(second));
  EXPECT_TRUE(fs::exists(path_of(first)));
  EXPECT_EQ(host.ok("project_info")["path"], second["path"]);
}

TEST(Lifecycle, NewFailsWhenTheRecoveryFolderCannotBeMade) {
  Host host;
  test::write_text(host.dir.str("berkas"), "x");
  // The recovery folder would have to be made below a regular file, which the system refuses with
  // ENOTDIR; the command replies that system message as it is.
  host.env.data_dir = host.dir.path() / "berkas";  // a file, not a folder
  EXPECT_COMMAND_ERROR(host.call("project_new"), std::generic_category().message(ENOTDIR));
  // With no data folder known there is no path to try, so the reply is the application's own text
  // and not a system message.
  host.env.data_dir.clear();
  EXPECT_COMMAND_ERROR(host.call("project_new"), "Folder data aplikasi tidak dapat ditentukan.");
  EXPECT_FALSE(host.state.project.has_value());
}

TEST(Lifecycle, OpenTitledRemembersIt) {
  Host host;
  const std::string file = make_titled(host.dir.str("proyek/Jalan.taksorajt"), 2, "Jalan Desa");
  const auto info = host.ok("project_open", {{"path", file}});
  EXPECT_EQ(info["path"], file);
  EXPECT_EQ(info["untitled"], false);
  EXPECT_EQ(info["title"], "Jalan Desa");
  EXPECT_EQ(info["entries"], 2);
  // Reads recent.json itself and not a reply, so this checks what was really written to disk.
  const auto recent = J(test::read_text(host.recent_path()));
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0]["path"], file);
  EXPECT_EQ(recent[0]["title"], "Jalan Desa");
  EXPECT_EQ(recent[0]["exists"], true);
}

TEST(Lifecycle, OpenInsideTheRecoveryFolderThroughAnotherFormIsUntitled) {
  Host host;
  const auto made = host.new_project();
  host.put(J(R"([["a","b","c"]])"));
  host.call("project_close", R"({"discard":false})");
  // Another form of the same path: through a link to the data folder.
  fs::create_directory_symlink(host.env.data_dir, host.dir.str("tautan"));
  // The link leads to the data folder and "/./" adds nothing, so this names the file project_new
  // made. Comparing the plain text with the recovery folder would miss that; the path has to be
  // resolved first.
  const std::string alias =
      host.dir.str("tautan/belum-disimpan/./") + fs::path(path_of(made)).filename().string();
  const auto info = host.ok("project_open", {{"path", alias}});
  EXPECT_EQ(info["untitled"], true);
  // Resolving serves only the untitled check: the reply keeps the path in the form the caller
  // gave.
  EXPECT_EQ(info["path"], alias);
  EXPECT_FALSE(fs::exists(host.recent_path()));  // untitled: not remembered
}

// One refused open: make puts something at the path, or nothing, and text is the expected reply.
// make is a plain function pointer, so the lambdas given for it cannot capture.
struct OpenErrorCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* text;  // "{path}" stands for the path
};

class OpenErrors : public ::testing::TestWithParam<OpenErrorCase> {};

TEST_P(OpenErrors, ReplyTheStoreText) {
  Host host;
  // A project is open beforehand so that the test can show a refused open does not replace it.
  const auto open = host.new_project();
  const std::string path = host.dir.str("berkas.taksorajt");
  GetParam().make(path);
  std::string text = GetParam().text;
  // Replaces the first "{path}", 6 characters long, with the real path; a text without it is
  // compared unchanged.
  if (auto at = text.find("{path}"); at != std::string::npos) text.replace(at, 6, path);
  EXPECT_COMMAND_ERROR(host.call_json("project_open", {{"path", path}}), text);
  EXPECT_EQ(host.ok("project_info")["path"], open["path"]);  // the open project stays
  // Neither project_new nor a refused open writes the recent list, so its file was never created.
  EXPECT_FALSE(fs::exists(host.recent_path()));
}

// The cases go from no file at all to a well-formed database this application must not open. A
// folder gets the same reply as a missing file. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, OpenErrors,
    ::testing::Values(
        OpenErrorCase{"Missing", [](const std::string&) {}, "File tidak ditemukan: {path}"},
        OpenErrorCase{"Folder", [](const std::string& p) { fs::create_directory(p); },
                      "File tidak ditemukan: {path}"},
        OpenErrorCase{"Json", [](const std::string& p) { test::write_text(p, "{\"proyek\":[]}"); },
                      "File ini bukan file proyek Taksora Jalantara (.taksorajt)."},
        OpenErrorCase{"Sibling",
                      [](const std::string& p) {
                        // Starts from valid meta rows and changes one value, so nothing else in
                        // the file can be the cause of the refusal.
                        auto meta = test::good_meta();
                        meta[0].second = "taksora-project";
                        test::make_db(p, meta);
                      },
                      "File ini adalah proyek Taksora Gedungara (.taksora). Database AHSP-nya "
                      "berbeda, jadi tidak "
                      "bisa dibuka di Taksora Jalantara. Buka dengan aplikasi Taksora Gedungara."},
        OpenErrorCase{"Newer",
                      [](const std::string& p) {
                        // The second meta row holds the format number, which the reply repeats:
                        // "3" here gives "(format 3)" in the text.
                        auto meta = test::good_meta();
                        meta[1].second = "3";
                        test::make_db(p, meta);
                      },
                      "File proyek dibuat dengan versi aplikasi yang lebih baru (format 3). "
                      "Perbarui aplikasi "
                      "Taksora Jalantara."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Lifecycle, OpeningTheOpenFileAgainIsAllowed) {
  Host host;
  const std::string file = make_titled(host.dir.str("a.taksorajt"), 1);
  host.ok("project_open", {{"path", file}});
  // The host already has this file open itself, and that must not count as a conflict.
  host.ok("project_open", {{"path", file}});
  host.put(J(R"([["x","y","z"]])"));
  // One row from make_titled and one put after the second open make 2, so the reopened project
  // still takes writes.
  EXPECT_EQ(host.ok("project_info")["entries"], 2);
}

TEST(Lifecycle, SaveAsWithoutProject) {
  Host host;
  EXPECT_COMMAND_ERROR(host.call_json("project_save_as", {{"path", host.dir.str("a")}}),
                       "Belum ada file proyek yang dibuka.");
}

TEST(Lifecycle, SaveAsOfUntitledAddsTheExtensionAndDeletesTheRecoveryFile) {
  Host host;
  const auto made = host.new_project();
  host.put(J(R"([["legacy.ls","rab-jt-v1","{}"]])"));
  // Opening another project and coming back shows that the untitled state is found again from the
  // file's place, not only remembered from project_new. It also puts lama.taksorajt in the recent
  // list.
  const std::string older = make_titled(host.dir.str("lama.taksorajt"), 0);
  host.ok("project_open", {{"path", older}});
  host.ok("project_open", {{"path", path_of(made)}});  // untitled again
  const auto info = host.ok("project_save_as", {{"path", host.dir.str("simpan/Proyek Jalan")}});
  // "Proyek Jalan" has no extension, so .taksorajt is added, and the missing folder "simpan" is
  // created on the way.
  EXPECT_EQ(info["path"], host.dir.str("simpan/Proyek Jalan.taksorajt"));
  EXPECT_EQ(info["untitled"], false);
  EXPECT_EQ(info["entries"], 1);
  EXPECT_TRUE(fs::is_regular_file(host.dir.str("simpan/Proyek Jalan.taksorajt")));
  // The recovery file was only a place to keep unsaved work. Left behind after the save, it would
  // come up again as recoverable at the next start-up.
  EXPECT_FALSE(fs::exists(path_of(made)));
  EXPECT_FALSE(fs::exists(host.dir.str("simpan/Proyek Jalan.taksora-tmp")));
  const auto recent = J(test::read_text(host.recent_path()));
  // Two entries: lama.taksorajt from its open and the new file from the save. Opening the untitled
  // file in between added none.
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0]["path"], host.dir.str("simpan/Proyek Jalan.taksorajt"));
  EXPECT_EQ(host.ok("project_info"), info);
  // Writes now go to the new file.
  host.put(J(R"([["a","b","c"]])"));
  // Counts through a connection of its own, straight from the file: one row copied by the save and
  // one put afterwards make 2.
  EXPECT_EQ(Db(host.dir.str("simpan/Proyek Jalan.taksorajt")).one("SELECT count(*) FROM kv"), "2");
}

TEST(Lifecycle, SaveAsKeepsAnotherExtension) {
  Host host;
  host.new_project();
  // The name already has an extension, so it stays as given; only a name without one gets
  // .taksorajt.
  const auto info = host.ok("project_save_as", {{"path", host.dir.str("cadangan.db")}});
  EXPECT_EQ(info["path"], host.dir.str("cadangan.db"));
}

TEST(Lifecycle, SaveAsOfUntitledOntoItsOwnFileKeepsIt) {
  Host host;
  const auto made = host.new_project();
  host.put(J(R"([["a","b","c"]])"));
  // Source and target are the same file here, so the usual removal of the recovery file after a
  // save must not happen: it would delete the project just saved.
  const auto info = host.ok("project_save_as", {{"path", path_of(made)}});
  // The project counts as titled after the save although its file still lies in the recovery
  // folder.
  EXPECT_EQ(info["untitled"], false);
  EXPECT_EQ(info["path"], made["path"]);
  EXPECT_TRUE(fs::exists(path_of(made)));
  EXPECT_EQ(info["entries"], 1);
}

TEST(Lifecycle, SaveAsOfTitledLeavesTheOldFile) {
  Host host;
  const std::string file = make_titled(host.dir.str("a.taksorajt"), 1);
  host.ok("project_open", {{"path", file}});
  const auto info = host.ok("project_save_as", {{"path", host.dir.str("b.taksorajt")}});
  EXPECT_EQ(info["path"], host.dir.str("b.taksorajt"));
  EXPECT_TRUE(fs::exists(file));
  const auto recent = J(test::read_text(host.recent_path()));
  // The open entered a.taksorajt and the save entered b.taksorajt, with the newest first.
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0]["path"], host.dir.str("b.taksorajt"));
  EXPECT_EQ(recent[1]["path"], file);
}

TEST(Lifecycle, FailedSaveAsKeepsTheOpenProject) {
  Host host;
  const auto made = host.new_project();
  test::write_text(host.dir.str("berkas"), "x");
  // The target lies below a regular file, so its folder cannot be made and the save fails with
  // ENOTDIR.
  ChannelReply r =
      host.call_json("project_save_as", {{"path", host.dir.str("berkas/sub/a.taksorajt")}});
  EXPECT_EQ(r.status, kCommandFailed);
  EXPECT_EQ(test::error_text(r),
            "Gagal mengakses file: " + std::generic_category().message(ENOTDIR));
  // The whole info equals the one from before the save: path, untitled state and times are
  // unchanged after a failure.
  EXPECT_EQ(host.ok("project_info"), made);
  EXPECT_TRUE(fs::exists(path_of(made)));
}

TEST(Lifecycle, CloseDiscardsOnlyUntitledFiles) {
  Host host;
  auto made = host.new_project();
  EXPECT_EQ(host.call("project_close", R"({"discard":false})").body, "null");
  EXPECT_TRUE(fs::exists(path_of(made)));
  EXPECT_EQ(host.call("project_info").body, "null");
  // Opened from the recovery folder the project is untitled again, so this time discard may delete
  // its file. The titled file further down survives the same flag.
  host.ok("project_open", {{"path", path_of(made)}});
  EXPECT_EQ(host.call("project_close", R"({"discard":true})").body, "null");
  EXPECT_FALSE(fs::exists(path_of(made)));
  const std::string file = make_titled(host.dir.str("a.taksorajt"), 1);
  host.ok("project_open", {{"path", file}});
  EXPECT_EQ(host.call("project_close", R"({"discard":true})").body, "null");
  EXPECT_TRUE(fs::exists(file));
  // Nothing open.
  EXPECT_EQ(host.call("project_close", R"({"discard":true})").body, "null");
}

TEST(Lifecycle, CloseWithAFailedDeleteStillCloses) {
  Host host;
  const auto made = host.new_project();
  // The file is removed behind the host's back, so the delete inside the close fails with ENOENT.
  fs::remove(path_of(made));
  EXPECT_COMMAND_ERROR(host.call("project_close", R"({"discard":true})"),
                       std::generic_category().message(ENOENT));
  // The project is gone from the state even though the command replied an error, so a caller must
  // not read that error as "still open".
  EXPECT_FALSE(host.state.project.has_value());
}

TEST(Lifecycle, InfoWithoutProjectIsNull) {
  Host host;
  ChannelReply r = host.call("project_info");
  // Having no project is a normal answer here, unlike project_save_as, which replies an error
  // without one.
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(r.body, "null");
}

TEST(Lifecycle, RecoveryDiscard) {
  Host host;
  const auto made = host.new_project();
  // Closing without discard leaves the recovery file on disk and not open, ready for the discard
  // below.
  host.call("project_close", R"({"discard":false})");
  // Outside the recovery folder: refused, nothing deleted.
  const std::string outside = host.dir.str("luar.taksorajt");
  test::write_text(outside, "x");
  EXPECT_COMMAND_ERROR(host.call_json("recovery_discard", {{"path", outside}}),
                       "Hanya file pemulihan yang bisa dibuang dari sini.");
  EXPECT_TRUE(fs::exists(outside));
  // A sibling folder whose name starts like the recovery folder is outside too.
  fs::create_directories(host.env.data_dir / "belum-disimpan-lain");
  test::write_text((host.env.data_dir / "belum-disimpan-lain" / "x.taksorajt").string(), "x");
  EXPECT_COMMAND_ERROR(
      host.call_json(
          "recovery_discard",
          {{"path", (host.env.data_dir / "belum-disimpan-lain" / "x.taksorajt").string()}}),
      "Hanya file pemulihan yang bisa dibuang dari sini.");
  // Inside, through another form of the path.
  const std::string alias =
      host.recovery_dir() + "/../belum-disimpan/" + fs::path(path_of(made)).filename().string();
  // The alias leaves the folder through ".." and comes back in, so it is accepted only when the
  // path is resolved before the check.
  EXPECT_EQ(host.call_json("recovery_discard", {{"path", alias}}).body, "null");
  EXPECT_FALSE(fs::exists(path_of(made)));
  // A file that no longer exists.
  EXPECT_COMMAND_ERROR(host.call_json("recovery_discard", {{"path", path_of(made)}}),
                       std::generic_category().message(ENOENT));
}

// The names of a folder in the order the system lists them.
std::vector<std::string> listing(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    // The two entries for the folder itself and its parent are dropped. The rest is not sorted,
    // because the caller compares this order with the one the scan gives.
    if (n != "." && n != "..") names.push_back(dir + "/" + n);
  }
  ::closedir(d);
  return names;
}

TEST(Startup, RecoveryScanListsDeletesAndSkips) {
  Host host;
  const std::string rec = host.recovery_dir();
  fs::create_directories(rec);
  // Writes the database directly instead of through a host, which lets each file have a chosen
  // update time and number of rows.
  auto project_with = [&](const std::string& name, int rows, const std::string& updated,
                          bool blob = false) {
    const std::string path = rec + "/" + name;
    auto meta = test::good_meta();
    // The fourth meta row holds the update time, by which the scan sorts its list.
    meta[3].second = updated;
    test::make_db(path, meta);
    Db db(path);
    for (int i = 0; i < rows; ++i)
      db.exec("INSERT INTO kv VALUES('a','" + std::to_string(i) + "','v',1)");
    // A row in blobs alone does not save a file from deletion: the scan goes by kv rows, so
    // proyek-4 is deleted like the empty proyek-3.
    if (blob) db.exec("INSERT INTO blobs VALUES('bim','ifc',x'00',1)");
    return path;
  };
  const std::string with_rows = project_with("proyek-1.taksorajt", 2, "100");
  const std::string newer = project_with("proyek-2.taksorajt", 1, "300");
  const std::string empty = project_with("proyek-3.taksorajt", 0, "200");
  const std::string blob_only = project_with("proyek-4.taksorajt", 0, "200", true);
  const std::string text_file = rec + "/proyek-5.taksorajt";
  test::write_text(text_file, "bukan database");
  // Same content as proyek-5, which is deleted, but the extension is in capitals. The scan matches
  // the extension exactly, so this file is neither listed nor deleted.
  const std::string upper = rec + "/PROYEK-6.TAKSORAJT";
  test::write_text(upper, "bukan database");
  const std::string other_ext = rec + "/proyek-7.taksorajt-part";
  test::write_text(other_ext, "x");
  const std::string no_format = rec + "/proyek-8.taksorajt";
  {
    auto meta = test::good_meta();
    // Drops the first meta row but adds a kv row below, so the deletion comes from the missing
    // meta row and not from an empty project.
    meta.erase(meta.begin());
    test::make_db(no_format, meta);
    Db(no_format).exec("INSERT INTO kv VALUES('a','1','v',1)");
  }
  const std::string sibling = rec + "/proyek-9.taksorajt";
  {
    auto meta = test::good_meta();
    // A project of the sibling application is kept on disk but not listed, since this host cannot
    // open it.
    meta[0].second = "taksora-project";
    test::make_db(sibling, meta);
    Db(sibling).exec("INSERT INTO kv VALUES('a','1','v',1)");
  }
  const std::string newer_format = rec + "/proyek-10.taksorajt";
  {
    auto meta = test::good_meta();
    // A file in a newer format may hold work that a newer application can read, so it is kept,
    // though not listed.
    meta[1].second = "2";
    test::make_db(newer_format, meta);
    Db(newer_format).exec("INSERT INTO kv VALUES('a','1','v',1)");
  }
  fs::create_directory(rec + "/folder.taksorajt");
  // The open untitled project, with rows: left alone and not listed.
  const auto open = host.new_project();
  host.put(J(R"([["a","b","c"]])"));

  const auto startup = host.ok("app_startup");
  // Only proyek-1 and proyek-2 are listed. With update times 100 and 300, proyek-2 comes first.
  ASSERT_EQ(startup["recovery"].size(), 2u) << startup.dump();
  EXPECT_EQ(startup["recovery"][0]["path"], newer);  // newest first
  EXPECT_EQ(startup["recovery"][1]["path"], with_rows);
  EXPECT_EQ(startup["recovery"][1]["untitled"], true);
  EXPECT_EQ(startup["recovery"][1]["entries"], 2);
  EXPECT_EQ(startup["recovery"][1]["updated"], 100);
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_FALSE(fs::exists(blob_only));
  EXPECT_FALSE(fs::exists(text_file));
  EXPECT_FALSE(fs::exists(no_format));
  EXPECT_TRUE(fs::exists(upper));
  EXPECT_TRUE(fs::exists(other_ext));
  EXPECT_TRUE(fs::exists(sibling));
  EXPECT_TRUE(fs::exists(newer_format));
  EXPECT_TRUE(fs::exists(rec + "/folder.taksorajt"));
  EXPECT_TRUE(fs::exists(path_of(open)));
  // The open project is untouched and usable.
  host.put(J(R"([["a","c","d"]])"));
  EXPECT_EQ(host.ok("project_info")["entries"], 2);
}

TEST(Startup, EqualUpdatedKeepsTheListingOrder) {
  Host host;
  const std::string rec = host.recovery_dir();
  fs::create_directories(rec);
  for (const char* name :
       {"proyek-b.taksorajt", "proyek-a.taksorajt", "proyek-c.taksorajt", "proyek-d.taksorajt"}) {
    const std::string path = rec + "/" + name;
    // Equal update times leave the sort nothing to go by, so files must stay in the order they
    // were listed; a sort that may swap equal elements can fail here.
    test::make_db(path, test::good_meta());  // all with updated "2000"
    Db(path).exec("INSERT INTO kv VALUES('a','1','v',1)");
  }
  // Taken before start-up. Each file has a row, so the scan deletes none and walks the same
  // listing.
  std::vector<std::string> expected = listing(rec);
  const auto startup = host.ok("app_startup");
  std::vector<std::string> got;
  for (const auto& r : startup["recovery"]) got.push_back(r["path"]);
  EXPECT_EQ(got, expected);
}

TEST(Startup, UnlistableRecoveryFolderGivesAnEmptyList) {
  Host host;
  // The same empty data folder makes project_new fail, but start-up must still reply, with nothing
  // to recover.
  host.env.data_dir.clear();
  const auto startup = host.ok("app_startup");
  EXPECT_EQ(startup["recovery"], J("[]"));
}

TEST(Startup, RecentExistsIsRecomputedButNotWritten) {
  Host host;
  const std::string file = make_titled(host.dir.str("ada.taksorajt"), 0);
  fs::create_directories(host.env.config_dir);
  // The first entry lacks "exists" and the second claims true for a missing file, so the expected
  // true and false can only come from looking at the disk.
  const std::string text = nlohmann::json::array({{{"path", file}, {"title", "Ada"}, {"opened", 2}},
                                                  {{"path", host.dir.str("hilang.taksorajt")},
                                                   {"title", "Hilang"},
                                                   {"opened", 1},
                                                   {"exists", true}}})
                               .dump();
  test::write_text(host.recent_path(), text);
  const auto startup = host.ok("app_startup");
  ASSERT_EQ(startup["recent"].size(), 2u);
  EXPECT_EQ(startup["recent"][0]["exists"], true);
  EXPECT_EQ(startup["recent"][1]["exists"], false);
  EXPECT_EQ(startup["recent"][1]["title"], "Hilang");
  // The text was stored in compact form, unlike the indented form the host writes, so even a
  // rewrite with the same content would show.
  EXPECT_EQ(test::read_text(host.recent_path()), text);
}

// args is the whole argument list with the program path first. No expected value means that
// open_path is null.
struct OpenPathCase {
  const char* name;
  std::vector<std::string> args;  // "{d}" stands for the test folder
  std::optional<std::string> expected;
};

class OpenPath : public ::testing::TestWithParam<OpenPathCase> {};

TEST_P(OpenPath, IsTheFirstExistingProjectArgument) {
  Host host;
  // Empty files are enough: the choice goes by the ending, in capitals or not, and by the path
  // being a regular file, not by its content.
  test::write_text(host.dir.str("Proyek.TAKSORAJT"), "");
  test::write_text(host.dir.str("kedua.taksorajt"), "");
  test::write_text(host.dir.str("lain.taksorajt.bak"), "");
  fs::create_directory(host.dir.str("folder.taksorajt"));
  auto expand = [&](std::string s) {
    if (auto at = s.find("{d}"); at != std::string::npos) s.replace(at, 3, host.dir.str());
    return s;
  };
  // Drops the arguments the test host comes with, so the NoArguments case has an empty list
  // without even a program path.
  host.env.args.clear();
  for (const auto& a : GetParam().args) host.env.args.push_back(expand(a));
  const auto startup = host.ok("app_startup");
  if (GetParam().expected) {
    // The reply holds the argument as it was passed, with its capitals.
    EXPECT_EQ(startup["open_path"], expand(*GetParam().expected));
  } else {
    EXPECT_TRUE(startup["open_path"].is_null()) << startup["open_path"];
  }
}

// A missing file, a folder or an option does not end the search; the next argument is tried. The
// first argument is skipped even when it names an existing project, as ProgramPathIsSkipped shows.
INSTANTIATE_TEST_SUITE_P(
    Startup, OpenPath,
    ::testing::Values(
        OpenPathCase{"OptionThenCapitals",
                     {"/usr/bin/tj", "--verbose", "{d}/Proyek.TAKSORAJT"},
                     "{d}/Proyek.TAKSORAJT"},
        OpenPathCase{"MissingThenExisting",
                     {"/usr/bin/tj", "{d}/hilang.taksorajt", "{d}/kedua.taksorajt"},
                     "{d}/kedua.taksorajt"},
        OpenPathCase{"FirstOfTwo",
                     {"/usr/bin/tj", "{d}/kedua.taksorajt", "{d}/Proyek.TAKSORAJT"},
                     "{d}/kedua.taksorajt"},
        OpenPathCase{"ProgramPathIsSkipped", {"{d}/kedua.taksorajt"}, std::nullopt},
        OpenPathCase{"NoArguments", {}, std::nullopt},
        OpenPathCase{"FolderIsSkipped", {"/usr/bin/tj", "{d}/folder.taksorajt"}, std::nullopt},
        OpenPathCase{"OtherEnding", {"/usr/bin/tj", "{d}/lain.taksorajt.bak"}, std::nullopt},
        OpenPathCase{"BareExtension", {"/usr/bin/tj", ".taksorajt"}, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tj
