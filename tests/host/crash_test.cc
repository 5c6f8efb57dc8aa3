// Crash safety of project_put: a child process writes batches and is killed
// with SIGKILL at random moments; after every kill the file is intact and
// holds exactly the acknowledged batches, or those plus the one in flight,
// never part of a batch.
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
  const std::string tool = std::string(TJ_TEST_TOOLS_DIR) + "/tj_crash_child";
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
    Child child = spawn(tool, {dir.str(), project, std::to_string(next), std::to_string(kRows)});
    const int mode = std::uniform_int_distribution<int>(0, 3)(rng);
    if (mode == 0) {
      // Anywhere, the start-up included.
      const auto until = Clock::now() + std::chrono::microseconds(
                                            std::uniform_int_distribution<int>(0, 15000)(rng));
      while (Clock::now() < until && child.pump(std::chrono::microseconds(200))) {
      }
    } else {
      // After a few acknowledged batches, then a little later.
      const std::size_t acks = std::uniform_int_distribution<std::size_t>(0, 6)(rng);
      const auto limit = Clock::now() + std::chrono::seconds(10);
      while (Clock::now() < limit && (child.count("ready") == 0 || child.count("ack ") < acks))
        if (!child.pump(std::chrono::milliseconds(5))) break;
      const auto until = Clock::now() + std::chrono::microseconds(
                                            std::uniform_int_distribution<int>(0, 3000)(rng));
      while (Clock::now() < until && child.pump(std::chrono::microseconds(100))) {
      }
      ++killed_mid_stream;
    }
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    while (child.pump(std::chrono::milliseconds(50))) {
    }
    ::close(child.out);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << child.buffer;
    ASSERT_EQ(child.buffer.find("error"), std::string::npos) << child.buffer;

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

}  // namespace
}  // namespace tj
