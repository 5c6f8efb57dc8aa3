// Crash safety of the writes: a child process writes batches (project_put,
// project_replace_ns, blobs, Save As) and is killed with SIGKILL at random
// moments; after every kill the files are intact and hold exactly the
// acknowledged batches, or those plus the one in flight, never part of one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "test_support.h"

namespace tj {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 20;
constexpr int kRounds = 60;

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the child's stdout
  std::string buffer;

  // Reads what is there within `wait`; false at end of file.
  bool pump(std::chrono::microseconds wait) {
    pollfd p{out, POLLIN, 0};
    const int ms = static_cast<int>((wait.count() + 999) / 1000);
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(out, buf, sizeof buf);
    if (n <= 0) return false;
    buffer.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  std::size_t count(const std::string& prefix) const {
    std::size_t c = 0;
    std::istringstream lines(buffer);
    for (std::string line; std::getline(lines, line);) c += line.rfind(prefix, 0) == 0;
    return c;
  }
};

std::string tool_path() { return std::string(TJ_TEST_TOOLS_DIR) + "/tj_crash_child"; }

Child spawn(const std::string& tool, const std::vector<std::string>& args);

// The last batch number the child acknowledged, or `none`.
long last_ack(const Child& child, long none) {
  long last = none;
  std::istringstream lines(child.buffer);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ack ", 0) == 0) last = std::stol(line.substr(4));
  return last;
}

// Kills the child at a random moment: anywhere (the start-up included), or
// a little after a few acknowledged batches; then reaps it and reads what it
// wrote. Returns whether the kill came after acknowledged batches.
bool kill_at_random(Child& child, std::mt19937& rng) {
  const int mode = std::uniform_int_distribution<int>(0, 3)(rng);
  if (mode == 0) {
    const auto until =
        Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng));
    while (Clock::now() < until && child.pump(std::chrono::microseconds(200))) {
    }
  } else {
    const std::size_t acks = std::uniform_int_distribution<std::size_t>(0, 6)(rng);
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < limit && (child.count("ready") == 0 || child.count("ack ") < acks))
      if (!child.pump(std::chrono::milliseconds(5))) break;
    const auto until =
        Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng));
    while (Clock::now() < until && child.pump(std::chrono::microseconds(100))) {
    }
  }
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  while (child.pump(std::chrono::milliseconds(50))) {
  }
  ::close(child.out);
  EXPECT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << child.buffer;
  EXPECT_EQ(child.buffer.find("error"), std::string::npos) << child.buffer;
  return mode != 0;
}

// The files of `folder` that are neither the listed ones nor the recent list.
std::set<std::string> others_in(const std::string& folder, const std::set<std::string>& known) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!known.count(name)) out.insert(name);
  }
  return out;
}

Child spawn(const std::string& tool, const std::vector<std::string>& args) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  Child c;
  c.pid = pid;
  c.out = fds[0];
  return c;
}

TEST(Crash, KilledWriterNeverLeavesPartOfABatch) {
  const std::string tool = tool_path();
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  test::TempDir dir;
  const std::string project = dir.str("crash/Proyek Uji.taksorajt");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  std::set<long> durable;  // batches known to be in the file
  long next = 1;
  int killed_mid_stream = 0;
  int hot_journals = 0;    // kills inside a write transaction
  int in_flight_kept = 0;  // kills after a commit but before its "ack"
  const auto start = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Child child =
        spawn(tool, {"put", dir.str(), project, std::to_string(next), std::to_string(kRows)});
    killed_mid_stream += kill_at_random(child, rng);
    std::set<long> acked = durable;
    long last_acked = next - 1;
    {
      std::istringstream lines(child.buffer);
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ack ", 0) != 0) continue;
        const long n = std::stol(line.substr(4));
        acked.insert(n);
        last_acked = n;
      }
    }
    if (!std::filesystem::exists(project)) {
      ASSERT_TRUE(acked.empty());
      continue;
    }
    std::map<long, int> rows_of;
    hot_journals += std::filesystem::exists(project + "-journal");
    {
      test::Db db(project);  // rolls back a hot journal left by the kill
      ASSERT_EQ(db.one("PRAGMA integrity_check"), "ok");
      for (const auto& row : db.rows("SELECT key, value FROM kv WHERE ns='crash'")) {
        const std::string& key = row[0];
        const std::size_t dash = key.find("-r");
        const long batch = std::stol(key.substr(1, dash - 1));
        const std::string prefix =
            "batch " + std::to_string(batch) + " row " + key.substr(dash + 2) + " ";
        ASSERT_EQ(row[1].rfind(prefix, 0), 0u) << key << " = " << row[1];
        ++rows_of[batch];
      }
      EXPECT_EQ(db.one("SELECT count(*) FROM meta"), "6");
    }
    std::set<long> present;
    for (const auto& [batch, count] : rows_of) {
      ASSERT_EQ(count, kRows) << "batch " << batch << " is incomplete";
      present.insert(batch);
    }
    std::set<long> with_in_flight = acked;
    with_in_flight.insert(last_acked + 1);
    ASSERT_TRUE(present == acked || present == with_in_flight)
        << "present " << present.size() << " batches, acknowledged " << acked.size() << ", last "
        << last_acked;
    in_flight_kept += present != acked;
    durable = present;
    next = present.empty() ? 1 : *present.rbegin() + 1;
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  std::printf(
      "crash test: %d rounds (%d after acknowledged batches), %d killed inside a transaction, %d "
      "with the "
      "unacknowledged batch committed, %zu batches durable, %lld ms\n",
      kRounds, killed_mid_stream, hot_journals, in_flight_kept, durable.size(),
      static_cast<long long>(took.count()));
  EXPECT_GT(durable.size(), 10u);  // the writer made real progress
}

// The one batch whose rows fill namespace "crash" (rows "r<i>" = "batch N
// row i ..."), 0 when it is empty; -1 when the rows mix batches or miss one.
long replaced_batch(test::Db& db) {
  const auto rows = db.rows("SELECT key, value FROM kv WHERE ns='crash' ORDER BY key");
  if (rows.empty()) return 0;
  if (rows.size() != static_cast<std::size_t>(kRows)) return -1;
  const long batch = std::stol(rows[0][1].substr(6));
  for (const auto& row : rows) {
    const std::string i = row[0].substr(1);
    if (row[1].rfind("batch " + std::to_string(batch) + " row " + i + " ", 0) != 0) return -1;
  }
  return batch;
}

// The batch of blob ("crash", "model"), whole ("batch N " then filler of
// one letter up to `bytes`); 0 when absent, -1 when damaged.
long blob_batch(test::Db& db, std::size_t bytes) {
  const auto rows = db.rows("SELECT data FROM blobs WHERE ns='crash' AND key='model'");
  if (rows.empty()) return 0;
  const std::string& data = rows[0][0];
  if (data.size() != bytes || data.rfind("batch ", 0) != 0) return -1;
  const long batch = std::stol(data.substr(6));
  const std::size_t head = ("batch " + std::to_string(batch) + " ").size();
  if (data.find_first_not_of(static_cast<char>('a' + batch % 26), head) != std::string::npos)
    return -1;
  return batch;
}

// project_replace_ns and project_put_blob: after every kill the namespace
// (or the blob) is one whole batch, the last acknowledged or the one in
// flight.
TEST(Crash, KilledRewriteOrBlobWriteKeepsOneWholeBatch) {
  const std::string tool = tool_path();
  constexpr int kBlobKilobytes = 512;
  for (const std::string mode : {"replace", "blob"}) {
    SCOPED_TRACE(mode);
    test::TempDir dir;
    const std::string project = dir.str("crash/Proyek Uji.taksorajt");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    long current = 0;  // the batch in the file
    int in_flight_kept = 0;
    for (int round = 0; round < kRounds / 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      Child child = spawn(tool, {mode, dir.str(), project, std::to_string(current + 1),
                                 std::to_string(mode == "blob" ? kBlobKilobytes : kRows)});
      kill_at_random(child, rng);
      ASSERT_FALSE(::testing::Test::HasFailure());
      const long last = last_ack(child, current);
      if (!std::filesystem::exists(project)) {
        ASSERT_EQ(last, 0);
        continue;
      }
      test::Db db(project);  // rolls back a hot journal left by the kill
      ASSERT_EQ(db.one("PRAGMA integrity_check"), "ok");
      const long present =
          mode == "blob" ? blob_batch(db, kBlobKilobytes * 1024u) : replaced_batch(db);
      ASSERT_TRUE(present == last || present == last + 1)
          << "present " << present << ", last acknowledged " << last;
      in_flight_kept += present != last;
      current = present;
    }
    std::printf("crash test (%s): batch %ld durable, %d with the unacknowledged batch committed\n",
                mode.c_str(), current, in_flight_kept);
    EXPECT_GT(current, 5);  // the writer made real progress
  }
}

// Save As killed at any moment: the project copied from and every earlier
// target stay whole; what may be left is the temporary sibling of the
// target being written and its journal, which the next Save As to that
// target removes.
TEST(Crash, KilledSaveAsLeavesOriginalAndTargetsWhole) {
  const std::string tool = tool_path();
  test::TempDir dir;
  const std::string folder = dir.str("crash");
  const std::string project = folder + "/Proyek Uji.taksorajt";
  constexpr int kProjectRows = 3000;
  const std::size_t blob_bytes = 4u << 20;
  {
    test::Host maker;
    maker.new_project();
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < kProjectRows; ++i)
      rows.push_back({"legacy.ls", "k" + std::to_string(i), std::string(200, 'v')});
    maker.put(rows);
    ASSERT_EQ(maker
                  .raw("project_put_blob", std::string(blob_bytes, 'm'),
                       {{"x-ns", "bim"}, {"x-key", "ifc"}})
                  .status,
              kOk);
    ASSERT_EQ(maker.call_json("project_save_as", {{"path", project}}).status, kOk);
  }
  const auto whole = [&](const std::string& path) {
    test::Db db(path);
    EXPECT_EQ(db.one("PRAGMA integrity_check"), "ok") << path;
    EXPECT_EQ(db.one("SELECT count(*) FROM kv"), std::to_string(kProjectRows)) << path;
    EXPECT_EQ(db.one("SELECT length(data) FROM blobs"), std::to_string(blob_bytes)) << path;
    EXPECT_EQ(db.one("SELECT value FROM meta WHERE key='format'"), "taksora-jt-project") << path;
  };
  const std::string name = "Proyek Uji.taksorajt";
  const std::set<std::string> targets = {name, name + ".a.taksorajt", name + ".b.taksorajt"};
  const std::set<std::string> allowed = {name + ".a.taksora-tmp", name + ".a.taksora-tmp-journal",
                                         name + ".b.taksora-tmp", name + ".b.taksora-tmp-journal"};
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  long next = 1;
  int left_over = 0;
  for (int round = 0; round < kRounds / 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Child child = spawn(tool, {"saveas", dir.str(), project, std::to_string(next), "0"});
    kill_at_random(child, rng);
    ASSERT_FALSE(::testing::Test::HasFailure());
    next = last_ack(child, next - 1) + 1;
    for (const std::string& target : targets)
      if (std::filesystem::exists(folder + "/" + target)) whole(folder + "/" + target);
    const std::set<std::string> others = others_in(folder, targets);
    for (const std::string& other : others) EXPECT_TRUE(allowed.count(other)) << other;
    left_over += !others.empty();
    ASSERT_FALSE(::testing::Test::HasFailure());
  }
  // The next Save As to a target removes what a killed one left there.
  {
    test::Host host;
    host.ok("project_open", {{"path", project}});
    for (const char* t : {".a.taksorajt", ".b.taksorajt"})
      ASSERT_EQ(host.call_json("project_save_as", {{"path", project + t}}).status, kOk);
  }
  EXPECT_EQ(others_in(folder, targets), std::set<std::string>());
  for (const std::string& target : targets) whole(folder + "/" + target);
  std::printf("crash test (save as): %ld copies acknowledged, %d kills left a temporary sibling\n",
              next - 1, left_over);
  EXPECT_GT(next, 5);
}

}  // namespace
}  // namespace tj
