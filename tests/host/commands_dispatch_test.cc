// command selection, argument decoding, the lock and its damaged
// flag, and the JSON form of the records.
#include <gtest/gtest.h>

#include <regex>

#include "test_support.h"

namespace tj {
namespace {

using test::Host;
using test::J;
namespace fs = std::filesystem;

// Drives a host through its channel with a command name and a body, then checks which names are
// handled, how undecodable arguments are refused, and what is answered once the damaged flag is
// set. Each test builds its own Host, so state set in one test does not reach another. The
// parameterized suites take command, body and expected text from tables, while the lock tests set
// host.state.damaged directly or make the host set it through fault_hook. The Records tests match
// reply bodies as text, so key order and spacing count.
const char* kAllCommands[] = {
    "app_startup",      "project_new",        "project_open",      "project_save_as",
    "project_close",    "project_info",       "recovery_discard",  "project_entries",
    "project_put",      "project_replace_ns", "project_set_title", "project_put_blob",
    "project_get_blob", "recent_remove",      "export_write",      "read_file_bytes"};

// An empty optional from invoke means the name is not handled, so only presence is checked. "{}"
// cannot be decoded for several of these commands, and their error reply still counts as handled.
TEST(Dispatch, HandlesExactlyTheSixteenNames) {
  Host host;
  for (const char* name : kAllCommands) {
    ChannelRequest req;
    req.name = name;
    req.body = "{}";
    EXPECT_TRUE(host.invoke(req).has_value()) << name;
  }
}

class UnknownName : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownName, IsNotHandledAndReachesNoBody) {
  Host host;
  ChannelRequest req;
  req.name = GetParam();
  req.body = "{}";
  EXPECT_FALSE(host.invoke(req).has_value());
  // No body ran: project_new would have made the recovery folder.
  EXPECT_FALSE(fs::exists(host.env.data_dir));
  EXPECT_FALSE(host.state.project.has_value());
}

// Near misses of real names, so a match that trims, folds case or compares only a prefix would
// fail: "project_ne" is one letter short of project_new, "project_new2" one character longer.
INSTANTIATE_TEST_SUITE_P(Dispatch, UnknownName,
                         ::testing::Values("", "Project_New", "PROJECT_NEW", "project_new ",
                                           " project_new", "project-new", "projectnew",
                                           "project_new2", "app_Startup", "plugin:dialog|open",
                                           "project_ne"));

// A request whose arguments cannot be decoded: the channel's own message,
// status 422, no lock taken, nothing changed.
struct UndecodableCase {
  const char* command;
  const char* body;  // JSON text; "<raw>" sends a raw body instead
  // The argument the message must name; with the command it forms the expected start of the reply
  // text.
  const char* argument;
};

// A body that is not JSON, is not an object or has text after the object still names an argument.
// The entry shapes differ by command: project_put wants three strings or an object with ns, key
// and value, while project_replace_ns wants pairs and refuses both triples and objects. A key
// repeated inside an entry object is refused, as is a single bad entry after a good one.
const UndecodableCase kUndecodableCases[] = {
    {"project_open", "{}", "path"},
    {"project_open", "{\"path\":5}", "path"},
    {"project_open", "{\"path\":null}", "path"},
    {"project_open", "{\"Path\":\"/x\"}", "path"},
    {"project_open", "bukan json", "path"},
    {"project_open", "[\"/x\"]", "path"},
    {"project_open", "{\"path\":\"\\ud800\"}", "path"},
    {"project_open", "{\"path\":\"a\xff\"}", "path"},
    {"project_open", "{\"path\":\"/x\"} {}", "path"},
    {"project_open", "<raw>", "path"},
    {"project_save_as", "{\"path\":[]}", "path"},
    {"project_close", "{}", "discard"},
    {"project_close", "{\"discard\":\"ya\"}", "discard"},
    {"project_close", "{\"discard\":1}", "discard"},
    {"recovery_discard", "{}", "path"},
    {"recent_remove", "{\"path\":false}", "path"},
    {"read_file_bytes", "{}", "path"},
    {"project_entries", "{}", "prefix"},
    {"project_entries", "{\"prefix\":null}", "prefix"},
    {"project_put", "{}", "entries"},
    {"project_put", "{\"entries\":{}}", "entries"},
    {"project_put", "{\"entries\":[[\"a\",\"b\"]]}", "entries"},
    {"project_put", "{\"entries\":[[\"a\",\"b\",\"c\",\"d\"]]}", "entries"},
    {"project_put", "{\"entries\":[[\"a\",\"b\",5]]}", "entries"},
    {"project_put", "{\"entries\":[[1,\"b\",\"c\"]]}", "entries"},
    {"project_put", "{\"entries\":[{\"ns\":\"a\"}]}", "entries"},
    {"project_put", "{\"entries\":[{\"key\":\"a\",\"value\":\"v\"}]}", "entries"},
    {"project_put", "{\"entries\":[{\"ns\":\"a\",\"key\":\"b\",\"value\":5}]}", "entries"},
    {"project_put", "{\"entries\":[{\"ns\":\"a\",\"key\":\"b\",\"ns\":\"c\"}]}", "entries"},
    {"project_put", "{\"entries\":[{\"ns\":\"a\",\"key\":\"b\",\"value\":\"1\",\"value\":\"2\"}]}",
     "entries"},
    {"project_put", "{\"entries\":[[\"a\",\"b\",\"c\"],5]}", "entries"},
    {"project_replace_ns", "{\"entries\":[]}", "ns"},
    {"project_replace_ns", "{\"ns\":\"bim\"}", "entries"},
    {"project_replace_ns", "{\"ns\":\"bim\",\"entries\":[[\"a\"]]}", "entries"},
    {"project_replace_ns", "{\"ns\":\"bim\",\"entries\":[[\"a\",null]]}", "entries"},
    {"project_replace_ns", "{\"ns\":\"bim\",\"entries\":[[\"a\",\"b\",\"c\"]]}", "entries"},
    {"project_replace_ns", "{\"ns\":\"bim\",\"entries\":[{\"key\":\"a\",\"value\":\"b\"}]}",
     "entries"},
    {"project_set_title", "{}", "title"},
    {"project_set_title", "{\"title\":7}", "title"},
    {"project_get_blob", "{\"key\":\"ifc\"}", "ns"},
    {"project_get_blob", "{\"ns\":\"bim\"}", "key"},
};

class Undecodable : public ::testing::TestWithParam<UndecodableCase> {};

// Stores one entry and keeps the entries as text, sends the row with the damaged flag set, then
// clears the flag and compares. A command that had run in part would show up as a difference.
TEST_P(Undecodable, IsRefusedByTheChannelBeforeTheLock) {
  const auto& c = GetParam();
  Host host;
  host.new_project();
  host.put(J(R"([["legacy.ls","a","1"]])"));
  const std::string before = host.entries().dump();
  // A damaged lock would answer with its own text if the lock were taken.
  host.state.damaged = true;
  ChannelRequest req;
  req.name = c.command;
  // "<raw>" is a marker and is never sent; the request carries two bytes with the raw flag set
  // instead.
  if (std::string(c.body) == "<raw>") {
    req.raw = true;
    req.body = "\x01\x02";
  } else {
    req.body = c.body;
  }
  auto reply = host.invoke(req);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, kUndecodable) << reply->body;
  const std::string text = test::error_text(*reply);
  // A starts-with check: rfind from position 0 can only match at index 0. Whatever follows the
  // text built with an empty last argument is left open, since it may differ from row to row.
  EXPECT_EQ(text.rfind(undecodable_text(c.command, c.argument, ""), 0), 0u) << text;
  host.state.damaged = false;
  EXPECT_EQ(host.entries().dump(), before);
}

INSTANTIATE_TEST_SUITE_P(Dispatch, Undecodable, ::testing::ValuesIn(kUndecodableCases));

// The first entry is well formed and only the second lacks its value, yet neither is stored. The
// list has to be decoded whole before the first write.
TEST(Dispatch, TwoElementEntryWritesNothing) {
  Host host;
  host.new_project();
  ChannelReply r =
      host.call("project_put", R"({"entries":[["legacy.ls","a","1"],["legacy.ls","b"]]})");
  EXPECT_EQ(r.status, kUndecodable);
  EXPECT_EQ(host.entries(), J("[]"));
}

// Unknown keys are skipped along with their content, so the repeated "x" inside "extra" does no
// harm, whereas a repeated "value" in the entry itself is refused.
TEST(Dispatch, ExtraArgumentsAndEntryKeysAreIgnored) {
  Host host;
  host.new_project();
  ChannelReply r = host.call(
      "project_put",
      R"({"entries":[{"ns":"a","key":"k","value":"v","extra":{"x":1,"x":2}}],"lain":true})");
  EXPECT_EQ(r.status, kOk) << r.body;
  EXPECT_EQ(host.entries(), J(R"([{"ns":"a","key":"k","value":"v"}])"));
}

// Top-level arguments differ from entry objects here: the second "prefix" wins, so only the entry
// under "b" comes back and no error is raised.
TEST(Dispatch, RepeatedTopLevelArgumentKeepsTheLastValue) {
  Host host;
  host.new_project();
  host.put(J(R"([["a","1","x"],["b","1","y"]])"));
  EXPECT_EQ(host.call("project_entries", R"({"prefix":"a","prefix":"b"})").body,
            R"([{"ns":"b","key":"1","value":"y"}])");
}

// No project is open, so project_info answers null. It does so for text that is not JSON and for a
// raw body alike, because nothing is decoded.
TEST(Dispatch, CommandsWithoutArgumentsIgnoreTheBody) {
  Host host;
  EXPECT_EQ(host.call("project_info", "bukan json").body, "null");
  ChannelReply r = host.raw("project_info", "\x00\x01", {});
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(r.body, "null");
}

// With the damaged flag set, every command that needs the open project
// answers with its own poisoned-state text.
struct PoisonCase {
  const char* command;
  const char* body;
  const char* text;
};

// Expected from the commands that create, open, save, close or describe the project; kDataText is
// expected from those that read or write its content.
const char* kLifecycleText = "poisoned lock: another task failed inside";
const char* kDataText = "Status aplikasi rusak, mulai ulang aplikasi.";

class Poisoned : public ::testing::TestWithParam<PoisonCase> {};

// The project is created before the flag is set, so there is a path to compare afterwards. That
// shows a refused project_new, project_open or project_close left the open project in place.
TEST_P(Poisoned, AnswersWithTheCommandsOwnText) {
  const auto& c = GetParam();
  Host host;
  const auto info = host.new_project();
  test::TempDir other;
  {
    // A titled file for project_open to open before it reaches the lock.
    Host maker;
    maker.new_project();
    maker.ok("project_save_as", {{"path", other.str("lain.taksorajt")}});
  }
  host.state.damaged = true;
  // The path of the file made above is known only at run time, so the table holds the seven
  // characters "{other}" in its place. The path goes into the JSON text unescaped and must
  // therefore contain no quote or backslash.
  std::string body = c.body;
  if (auto at = body.find("{other}"); at != std::string::npos)
    body.replace(at, 7, other.str("lain.taksorajt"));
  ChannelReply r;
  // project_put_blob takes ns and key from headers and its data from the raw body, so the row's
  // own body is not used.
  if (std::string(c.command) == "project_put_blob") {
    r = host.raw(c.command, "abc", {{"x-ns", "bim"}, {"x-key", "ifc"}});
  } else {
    r = host.call(c.command, body);
  }
  EXPECT_COMMAND_ERROR(r, c.text);
  // The open project stays.
  host.state.damaged = false;
  ASSERT_TRUE(host.state.project.has_value());
  EXPECT_EQ(host.state.project->path, info["path"].get<std::string>());
}

// Each body here has to decode without error; otherwise the channel would answer kUndecodable
// before the lock is reached and the row would test nothing about the flag.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, Poisoned,
    ::testing::Values(PoisonCase{"project_new", "{}", kLifecycleText},
                      PoisonCase{"project_open", R"({"path":"{other}"})", kLifecycleText},
                      PoisonCase{"project_save_as", R"({"path":"/tmp/x"})", kLifecycleText},
                      PoisonCase{"project_close", R"({"discard":true})", kLifecycleText},
                      PoisonCase{"project_info", "{}", kLifecycleText},
                      PoisonCase{"project_entries", R"({"prefix":""})", kDataText},
                      PoisonCase{"project_put", R"({"entries":[]})", kDataText},
                      PoisonCase{"project_replace_ns", R"({"ns":"a","entries":[]})", kDataText},
                      PoisonCase{"project_set_title", R"({"title":"x"})", kDataText},
                      PoisonCase{"project_put_blob", "", kDataText},
                      PoisonCase{"project_get_blob", R"({"ns":"bim","key":"ifc"})", kDataText}));

// The file is a real project, so the flag alone causes the refusal. An open that noted the path
// before taking the lock would leave a recent list behind.
TEST(Dispatch, PoisonedOpenDoesNotTouchTheRecentList) {
  Host host;
  test::TempDir other;
  {
    Host maker;
    maker.new_project();
    maker.ok("project_save_as", {{"path", other.str("lain.taksorajt")}});
  }
  host.state.damaged = true;
  host.call_json("project_open", nlohmann::json{{"path", other.str("lain.taksorajt")}});
  EXPECT_FALSE(fs::exists(host.recent_path()));
  EXPECT_FALSE(host.state.project.has_value());
}

TEST(Dispatch, CommandsWithoutTheLockWorkWhenDamaged) {
  Host host;
  host.state.damaged = true;
  test::write_text(host.dir.str("f.txt"), "isi");
  ChannelReply r =
      host.call_json("read_file_bytes", nlohmann::json{{"path", host.dir.str("f.txt")}});
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(r.body, "isi");
  // Nothing was added to the recent list, so this also shows that removing an unlisted path
  // answers null.
  EXPECT_EQ(host.call("recent_remove", R"({"path":"x"})").body, "null");
  EXPECT_EQ(host.raw("export_write", "x", {{"x-path", host.dir.str("e.txt")}}).body, "null");
  // No project_new has run on this host, so the recovery folder has to be made by hand.
  fs::create_directories(host.recovery_dir());
  test::write_text(host.recovery_dir() + "/proyek-1.taksorajt", "");
  EXPECT_EQ(host.call_json("recovery_discard",
                           nlohmann::json{{"path", host.recovery_dir() + "/proyek-1.taksorajt"}})
                .body,
            "null");
}

// With the flag set, startup no longer treats any project as open, so the open project's own file
// is not left out and the recovery list grows from 0 to 1.
TEST(Dispatch, StartupWithDamagedLockActsAsIfNoProjectWereOpen) {
  Host host;
  const auto info = host.new_project();
  host.put(J(R"([["legacy.ls","a","1"]])"));
  // Healthy: the open project's file is left out of the recovery list.
  EXPECT_EQ(host.ok("app_startup")["recovery"].size(), 0u);
  host.state.damaged = true;
  const auto startup = host.ok("app_startup");
  ASSERT_EQ(startup["recovery"].size(), 1u);
  EXPECT_EQ(startup["recovery"][0]["path"], info["path"]);
}

// Follows one fault through its whole course: the exception becomes an error reply, the flag is
// set, the lock is released, and later commands answer with their poisoned-state texts.
TEST(Dispatch, InternalFaultWhileHoldingTheLockDamagesIt) {
  Host host;
  host.new_project();
  // The hook is given the command's name and throws for project_put alone, standing in for a
  // failure in the middle of that command.
  host.state.fault_hook = [](std::string_view command) {
    if (command == "project_put") throw std::runtime_error("uji kesalahan");
  };
  ChannelReply r = host.call("project_put", R"({"entries":[["a","b","c"]]})");
  EXPECT_COMMAND_ERROR(r, internal_fault_text("uji kesalahan"));
  EXPECT_TRUE(host.state.damaged);
  ASSERT_TRUE(host.state.lock.try_lock());  // the lock itself is free again
  // Given back at once, because the calls below need to take the lock themselves.
  host.state.lock.unlock();
  // With the hook gone, the errors that follow can come only from the flag.
  host.state.fault_hook = nullptr;
  EXPECT_COMMAND_ERROR(host.call("project_entries", R"({"prefix":""})"), kDataText);
  EXPECT_COMMAND_ERROR(host.call("project_info"), kLifecycleText);
  // The flag is never cleared.
  EXPECT_COMMAND_ERROR(host.call("project_entries", R"({"prefix":""})"), kDataText);
  // app_startup still answers.
  EXPECT_EQ(host.call("app_startup").status, kOk);
}

// An empty detail drops the colon and ends the sentence with a full stop.
TEST(Dispatch, InternalFaultTextIsIndonesian) {
  EXPECT_EQ(internal_fault_text("x"), "Terjadi kesalahan internal di aplikasi: x");
  EXPECT_EQ(internal_fault_text(""), "Terjadi kesalahan internal di aplikasi.");
}

// The folder, file number and times change between runs and are matched by pattern; the rest is
// literal, including the key order and the lack of spaces. The version is literal too, so this
// test and the next must change along with it.
TEST(Records, ProjectInfoIsCompactWithKeysInOrder) {
  Host host;
  ChannelReply r = host.call("project_new");
  ASSERT_EQ(r.status, kOk);
  static const std::regex form(
      R"(^\{"path":"[^"]+/belum-disimpan/proyek-\d+\.taksorajt","title":"","untitled":true,"created":\d+,"updated":\d+,"app_version":"2\.1\.0","entries":0\}$)");
  EXPECT_TRUE(std::regex_match(r.body, form)) << r.body;
}

// On a fresh host both lists are present but empty, and open_path is null rather than left out.
TEST(Records, StartupIsCompactWithKeysInOrder) {
  Host host;
  EXPECT_EQ(host.call("app_startup").body,
            R"({"version":"2.1.0","recent":[],"recovery":[],"open_path":null})");
}

TEST(Records, EntriesEscapeLikeStandardJson) {
  Host host;
  host.new_project();
  const std::string tricky = "kutip \" garis \\ baris\nbaru\ttab \x01 é € 😀 </script>";
  host.put(nlohmann::json::array({nlohmann::json::array({"n", "k", tricky})}));
  ChannelReply r = host.call("project_entries", R"({"prefix":"n"})");
  EXPECT_EQ(r.body,
            "[{\"ns\":\"n\",\"key\":\"k\",\"value\":\"kutip \\\" garis \\\\ baris\\nbaru\\ttab "
            "\\u0001 é € 😀 "
            "</script>\"}]");
  // Parsing the reply gives back the original text, so the escaping loses nothing.
  EXPECT_EQ(J(r.body)[0]["value"], tricky);
}

}  // namespace
}  // namespace tj
