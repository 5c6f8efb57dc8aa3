// the recent-files list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "test_support.h"
#include "user/recent.h"

namespace tj {
namespace {

using test::Host;
using test::J;
namespace fs = std::filesystem;

// Checks the list of recently used projects in recent.json, both through its own functions and
// through the commands that change it. Reading is all or nothing: one bad entry makes the whole
// text unreadable, start-up then shows an empty list, and the next write replaces the file.
// Opening or saving a titled project puts it in front, replaces an entry for the same file and
// keeps twelve at most. Trouble with the list must not fail the command that touched it, so some
// tests break the file or its folder and still expect normal replies.
struct ParseCase {
  const char* name;
  const char* text;
  int entries;  // -1: unreadable (an empty list)
};

class RecentParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RecentParse, ReadsTheFileFormOrNothing) {
  // An unreadable text gives no value, while "[]" gives a list of 0 entries; the cases keep the
  // two apart through -1 and 0.
  const auto got = parse_recent(GetParam().text);
  if (GetParam().entries < 0) {
    EXPECT_FALSE(got.has_value());
  } else {
    // Asserted, not just expected, because got is dereferenced on the next line.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(static_cast<int>(got->size()), GetParam().entries);
  }
}

// An entry is an object or an array of three or four values in the order path, title, opened,
// exists. Unknown keys are ignored, and a repeat inside their values does no harm, but a key
// repeated in the entry itself is refused. opened is a signed 64-bit whole number:
// 9223372036854775808 is one above the largest and fails, while -2 is read.
INSTANTIATE_TEST_SUITE_P(
    Recent, RecentParse,
    ::testing::Values(
        ParseCase{"Empty", "[]", 0}, ParseCase{"EmptyWithSpace", " [ ] \n\t", 0},
        ParseCase{"Object", R"([{"path":"/a","title":"A","opened":1,"exists":true}])", 1},
        ParseCase{"ObjectWithoutExists", R"([{"path":"/a","title":"A","opened":1}])", 1},
        ParseCase{"ObjectExtraKeys",
                  R"([{"path":"/a","title":"A","opened":1,"lain":[1,{"x":1,"x":2}]}])", 1},
        ParseCase{"ArrayOfThree", R"([["/a","A",1]])", 1},
        ParseCase{"ArrayOfFour", R"([["/a","A",1,false]])", 1},
        ParseCase{"Mixed", R"([["/a","A",1],{"path":"/b","title":"B","opened":-2}])", 2},
        ParseCase{"SecondLacksOpened",
                  R"([{"path":"/a","title":"A","opened":1},{"path":"/b","title":"B"}])", -1},
        ParseCase{"TextAfterBracket", R"([{"path":"/a","title":"A","opened":1}] x)", -1},
        ParseCase{"SecondArrayAfter", "[] []", -1}, ParseCase{"NotAnArray", R"({"path":"/a"})", -1},
        ParseCase{"RepeatedKey", R"([{"path":"/a","title":"A","opened":1,"path":"/b"}])", -1},
        ParseCase{"OpenedFloat", R"([{"path":"/a","title":"A","opened":1.5}])", -1},
        ParseCase{"OpenedTooLarge", R"([{"path":"/a","title":"A","opened":9223372036854775808}])",
                  -1},
        ParseCase{"OpenedText", R"([{"path":"/a","title":"A","opened":"1"}])", -1},
        ParseCase{"ExistsNotBool", R"([{"path":"/a","title":"A","opened":1,"exists":1}])", -1},
        ParseCase{"TitleNull", R"([{"path":"/a","title":null,"opened":1}])", -1},
        ParseCase{"ArrayOfTwo", R"([["/a","A"]])", -1},
        ParseCase{"ArrayOfFive", R"([["/a","A",1,true,0]])", -1},
        ParseCase{"ElementNotRecord", R"([5])", -1},
        ParseCase{"NotUtf8", "[[\"/a\xff\",\"A\",1]]", -1},
        ParseCase{"ByteOrderMark", "\xEF\xBB\xBF[]", -1},
        ParseCase{"Truncated", R"([{"path":"/a","tit)", -1}, ParseCase{"Nothing", "", -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Recent, MissingExistsReadsFalse) {
  const auto got = parse_recent(R"([{"path":"/a","title":"A","opened":7}])");
  ASSERT_TRUE(got);
  EXPECT_EQ((*got)[0].path, "/a");
  EXPECT_EQ((*got)[0].title, "A");
  EXPECT_EQ((*got)[0].opened, 7);
  // "exists" may be left out and then reads as false, whether or not the file is there.
  EXPECT_FALSE((*got)[0].exists);
}

TEST(Recent, WrittenForm) {
  // An empty list has no line break inside, unlike the indented form below.
  EXPECT_EQ(serialize_recent({}), "[]");
  const std::vector<Recent> list = {
      {"/home/saya/Jalan \"A\".taksorajt", "Ruas Ëra\\1", 1700000000000, true},
      {"/b", "", -1, false}};
  EXPECT_EQ(serialize_recent(list),
            "[\n"
            "  {\n"
            "    \"path\": \"/home/saya/Jalan \\\"A\\\".taksorajt\",\n"
            "    \"title\": \"Ruas Ëra\\\\1\",\n"
            "    \"opened\": 1700000000000,\n"
            "    \"exists\": true\n"
            "  },\n"
            "  {\n"
            "    \"path\": \"/b\",\n"
            "    \"title\": \"\",\n"
            "    \"opened\": -1,\n"
            "    \"exists\": false\n"
            "  }\n"
            "]");
  // Reading the written text back must undo the escapes and keep the negative time.
  const auto back = parse_recent(serialize_recent(list));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[0].title, list[0].title);
  EXPECT_EQ((*back)[1].opened, -1);
}

// Opens (titled) projects through the commands.
std::string titled(Host& host, const std::string& name) {
  // project_new replaces whatever is open, so calls can follow each other. The save enters the
  // file in the recent list, and the path comes from the reply because an extension may have been
  // added to name.
  host.new_project();
  const auto info = host.ok("project_save_as", {{"path", host.dir.str("p/" + name)}});
  return info["path"].get<std::string>();
}

TEST(Recent, KeepsTheTwelveNewest) {
  Host host;
  std::vector<std::string> paths;
  // The saves already fill the list; the opens that follow, in the same order, settle the final
  // one.
  for (int i = 0; i < 13; ++i) paths.push_back(titled(host, "proyek" + std::to_string(i)));
  for (const auto& p : paths) host.ok("project_open", {{"path", p}});
  const auto list = load_recent(host.env);
  ASSERT_EQ(list.size(), 12u);
  // The newest comes first: list[0] is paths[12] and list[11] is paths[1]. paths[0], the oldest of
  // the 13, has dropped out.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list[i].path, paths[12 - i]);
  for (const auto& r : list) EXPECT_NE(r.path, paths[0]);
}

TEST(Recent, SameFileThroughAnotherFormReplacesTheEntry) {
  Host host;
  const std::string a = titled(host, "a.taksorajt");
  const std::string b = titled(host, "b.taksorajt");
  host.ok("project_open", {{"path", a}});
  host.ok("project_open", {{"path", b}});
  // Resolves to p/a.taksorajt, the file already in the list, so the count below stays at 2 instead
  // of growing to 3.
  const std::string alias = host.dir.str("p/./../p//a.taksorajt");
  host.ok("project_open", {{"path", alias}});
  const auto list = load_recent(host.env);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, alias);  // the form used last
  EXPECT_EQ(list[1].path, b);
  EXPECT_TRUE(list[0].exists);
  // Equality is allowed because both opens can fall on the same clock reading.
  EXPECT_GE(list[0].opened, list[1].opened);
}

TEST(Recent, RemoveMatchesTheExactTextAndAlwaysRewrites) {
  Host host;
  fs::create_directories(host.env.config_dir);
  const std::string compact =
      R"([{"path":"/Data/Proyek.taksorajt","title":"X","opened":1,"exists":true}])";
  test::write_text(host.recent_path(), compact);
  // The path differs from the entry only in capitals, so nothing is removed, yet the file is still
  // written again.
  EXPECT_EQ(host.call("recent_remove", R"({"path":"/data/proyek.taksorajt"})").body, "null");
  const std::string after = test::read_text(host.recent_path());
  EXPECT_NE(after, compact);  // rewritten in the written form
  EXPECT_EQ(after, serialize_recent({{"/Data/Proyek.taksorajt", "X", 1, true}}));
  // Another form of the same path is not the same text.
  EXPECT_EQ(host.call("recent_remove", R"({"path":"/Data//Proyek.taksorajt"})").body, "null");
  EXPECT_EQ(load_recent(host.env).size(), 1u);
  EXPECT_EQ(host.call("recent_remove", R"({"path":"/Data/Proyek.taksorajt"})").body, "null");
  // Removing the last entry leaves a file with an empty list; the file itself is not deleted.
  EXPECT_EQ(test::read_text(host.recent_path()), "[]");
}

TEST(Recent, RemoveRemovesEveryEqualEntry) {
  Host host;
  // save_recent writes the list as given, duplicates included, which lets the fixture hold /a
  // twice. Removal must not stop at the first match.
  save_recent(host.env, {{"/a", "1", 3, true}, {"/b", "2", 2, true}, {"/a", "3", 1, false}});
  host.call("recent_remove", R"({"path":"/a"})");
  const auto list = load_recent(host.env);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].path, "/b");
}

TEST(Recent, DamagedFileReadsEmptyAndIsReplacedByTheNextWrite) {
  Host host;
  fs::create_directories(host.env.config_dir);
  // The second entry lacks "opened", which makes the sound first entry unreadable as well.
  test::write_text(host.recent_path(),
                   R"([{"path":"/a","title":"A","opened":1},{"path":"/b","title":"B"}])");
  EXPECT_EQ(host.ok("app_startup")["recent"], J("[]"));
  const std::string file = titled(host, "c.taksorajt");
  const auto list = load_recent(host.env);
  // Only the newly saved project is there: nothing of the damaged list is carried over by the
  // write.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].path, file);
}

TEST(Recent, MissingFileStaysWithExistsFalse) {
  Host host;
  const std::string a = titled(host, "a.taksorajt");
  host.call("project_close", R"({"discard":false})");
  // Deleted after the close, outside the host. The entry stays in the list, and start-up only
  // marks it as missing.
  fs::remove(a);
  const auto startup = host.ok("app_startup");
  ASSERT_EQ(startup["recent"].size(), 1u);
  EXPECT_EQ(startup["recent"][0]["exists"], false);
  EXPECT_EQ(load_recent(host.env)[0].exists, true);  // the file still says true
}

TEST(Recent, UnavailableFolderIsSilent) {
  Host host;
  test::write_text(host.dir.str("berkas"), "x");
  // The config folder would lie below a regular file, so the list can be neither read nor written.
  // Each command here still succeeds.
  host.env.config_dir = host.dir.path() / "berkas" / "sub";
  EXPECT_EQ(host.call("recent_remove", R"({"path":"/a"})").body, "null");
  EXPECT_EQ(host.ok("app_startup")["recent"], J("[]"));
  host.new_project();
  EXPECT_EQ(host.call_json("project_save_as", {{"path", host.dir.str("a.taksorajt")}}).status, kOk);
}

TEST(Recent, FolderTreeIsCreated) {
  Host host;
  // Neither of the two folder levels exists yet, so the save has to create both.
  host.env.config_dir = host.dir.path() / "baru" / "id.taksora.jalantara";
  save_recent(host.env, {{"/a", "A", 1, true}});
  EXPECT_TRUE(
      fs::is_regular_file(host.dir.path() / "baru" / "id.taksora.jalantara" / "recent.json"));
}

TEST(Recent, WriteLeavesNoTemporaryFile) {
  Host host;
  // The first save creates the file and the next two replace it, so both ways are checked for
  // leftovers.
  for (int i = 0; i < 3; ++i) save_recent(host.env, {{"/a" + std::to_string(i), "A", 1, true}});
  std::vector<std::string> names;
  // Lists the whole folder, so a leftover is found whatever its name.
  for (const auto& e : fs::directory_iterator(host.env.config_dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"recent.json"});
  EXPECT_EQ(load_recent(host.env)[0].path, "/a2");
}

TEST(Recent, WriteReplacesTheFileWhole) {
  // The list is written to a temporary file and renamed over recent.json,
  // so a reader never sees a half-written list: the old file's inode stays
  // intact for a reader that holds it open.
  Host host;
  save_recent(host.env, {{"/lama", "A", 1, true}});
  // Opened before the second save and read only after it. Had that save written into the same
  // file, this stream would not give the old list.
  std::ifstream held(host.recent_path(), std::ios::binary);
  save_recent(host.env, {{"/baru", "B", 2, true}});
  std::string old_text((std::istreambuf_iterator<char>(held)), std::istreambuf_iterator<char>());
  EXPECT_EQ(old_text, serialize_recent({{"/lama", "A", 1, true}}));
  EXPECT_EQ(load_recent(host.env)[0].path, "/baru");
}

TEST(Recent, UntitledProjectsNeverEnter) {
  Host host;
  const auto info = host.new_project();
  // Calls the function directly with the untitled flag set, so the refusal is shown to lie in it
  // and not only in the commands that use it.
  remember_recent(host.env, ProjectInfo{info["path"], "", true, 0, 0, "2.1.0", 0});
  EXPECT_FALSE(fs::exists(host.recent_path()));
}

// recent.json that is no regular file: the list reads as empty, every command
// that touches the list still replies its own result, and start-up never
// waits on a pipe or reads a device without end.
TEST(Recent, AnythingButARegularFileIsAnUnreadableList) {
  using namespace std::chrono_literals;
  for (const char* kind : {"folder", "fifo", "device link"}) {
    SCOPED_TRACE(kind);
    Host host;
    fs::create_directories(host.env.config_dir);
    const std::string recent = host.recent_path();
    // kind is a character pointer, so one side is made a std::string; a plain == would compare
    // addresses instead of text.
    if (kind == std::string("folder")) {
      fs::create_directory(recent);
    } else if (kind == std::string("fifo")) {
      // Opening a pipe to read normally waits for a writer, and none ever comes here.
      ASSERT_EQ(::mkfifo(recent.c_str(), 0600), 0);
    } else {
      // /dev/zero never reaches an end, so reading the link to its end would not finish.
      fs::create_symlink("/dev/zero", recent);
    }
    // Runs under a time limit, so a command that hangs shows up as a failure of this kind.
    const bool answered = test::finishes_within(10s, [&] {
      bool ok = host.ok("app_startup")["recent"] == J("[]");
      host.new_project();
      const std::string a = host.dir.str("a.taksorajt");
      ok = ok && host.call_json("project_save_as", {{"path", a}}).status == kOk;
      ok = ok && host.call_json("project_set_title", {{"title", "Jalan B"}}).status == kOk;
      ok = ok && host.call_json("project_open", {{"path", a}}).status == kOk;
      ok = ok && host.call_json("recent_remove", {{"path", a}}).status == kOk;
      // Failures recorded inside the host helpers do not change ok, so they are asked for
      // separately.
      return ok && !::testing::Test::HasFailure();
    });
    EXPECT_TRUE(answered);
  }
}

// A repeated key is found in linear time: an entry of 300,000 keys is read
// (and refused) at start-up in well under the time a quadratic search takes
// (about a second against minutes). Counted in processor time, which a busy
// machine does not stretch as it stretches the clock.
TEST(Recent, ManyKeysAreCheckedInLinearTime) {
  Host host;
  fs::create_directories(host.env.config_dir);
  std::string text = R"([{"path":"/a","title":"A","opened":1)";
  for (int i = 0; i < 300000; ++i) text += ",\"k" + std::to_string(i) + "\":0";
  // Repeats k7, which the loop wrote early on, as the very last key, so it is found only after all
  // the others have been read.
  text += R"(,"k7":1}])";
  test::write_text(host.recent_path(), text);
  // Started after the file is written, so building the large text does not count.
  const std::clock_t start = std::clock();
  EXPECT_EQ(host.ok("app_startup")["recent"], J("[]"));  // the repeated k7 makes it unreadable
  EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 10.0);
}

}  // namespace
}  // namespace tj
