// Shared helpers of the host tests: temporary folders, a host with its own
// per-user folders, and command calls through invoke_handler.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "commands/app_state.h"
#include "commands/channel.h"
#include "commands/dispatcher.h"
#include "user/host_env.h"

namespace tj::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tj-test-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so it needs a
    // writable buffer, and path_ can be set only afterwards.
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken permissions away from the folder; without them its entries could not
    // be deleted. Errors go into ec because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  // An empty child is handled apart because joining an empty path would add a trailing slash. An
  // absolute child would replace the folder altogether, so children must be relative.
  std::string str(const std::string& child = {}) const {
    return child.empty() ? path_.string() : (path_ / child).string();
  }

 private:
  fs::path path_;
};

inline void write_text(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that cannot be opened reads as an empty string, so check existence separately where the
// difference matters.
inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process and reports whether it finished within
// `limit` with `body` returning true; a child still running is killed. For
// faults that hang the host instead of failing.
inline bool finishes_within(std::chrono::milliseconds limit, const std::function<bool()>& body) {
  // The child works on a copy of the process: changes that body makes in memory, and gtest
  // failures it records, do not reach the parent. Only the exit status comes back.
  const pid_t pid = ::fork();
  // _exit skips the static destructors and exit handlers inherited from the test program, which
  // must run in the parent only.
  if (pid == 0) ::_exit(body() ? 0 : 1);
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child is running and its pid once it has ended, so
  // the loop polls about every 10 ms.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // The child has been killed and then waited for without WNOHANG, so no zombie process
      // remains.
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A child ended by a signal, such as a crash, has no exit status and counts as false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A JSON value of the test's own text.
inline nlohmann::json J(std::string_view text) { return nlohmann::json::parse(text); }

// The host under test: its own AppState and per-user folders.
class Host {
 public:
  Host() {
    // Both folders are only named here, not created, so a host starts as on a first run.
    env.config_dir = dir.path() / "config";
    env.data_dir = dir.path() / "data";
    env.args = {"/usr/bin/taksora-jalantara"};
  }

  ChannelReply call(const std::string& name, const std::string& json_body = "{}") {
    ChannelRequest req;
    req.name = name;
    req.body = json_body;
    return must(req);
  }
  ChannelReply call_json(const std::string& name, const nlohmann::json& args) {
    return call(name, args.dump());
  }

  // For commands that take bytes instead of JSON; their arguments travel in the headers.
  ChannelReply raw(const std::string& name, std::string bytes,
                   std::vector<std::pair<std::string, std::string>> headers) {
    ChannelRequest req;
    req.name = name;
    req.raw = true;
    req.body = std::move(bytes);
    req.headers = std::move(headers);
    return must(req);
  }

  // Returns the empty optional for an unhandled command, where the other calls turn that into a
  // test failure.
  std::optional<ChannelReply> invoke(const ChannelRequest& req) {
    return invoke_handler(state, env, req);
  }

  // Calls that must succeed with JSON; the parsed value.
  nlohmann::json ok(const std::string& name,
                    const nlohmann::json& args = nlohmann::json::object()) {
    ChannelReply r = call_json(name, args);
    // A failed expectation does not stop the test; the parse below then works on the error reply,
    // which is a JSON string.
    EXPECT_EQ(r.status, kOk) << name << ": " << r.body;
    EXPECT_FALSE(r.raw);
    return nlohmann::json::parse(r.body);
  }

  std::string recovery_dir() const { return (env.data_dir / "belum-disimpan").string(); }
  std::string recent_path() const { return (env.config_dir / "recent.json").string(); }

  // A new untitled project; its ProjectInfo.
  nlohmann::json new_project() { return ok("project_new"); }

  void put(const nlohmann::json& entries) {
    ChannelReply r = call_json("project_put", nlohmann::json{{"entries", entries}});
    // ASSERT returns from put only, so the calling test goes on after a failure.
    ASSERT_EQ(r.status, kOk) << r.body;
  }

  nlohmann::json entries(const std::string& prefix = "") {
    return ok("project_entries", nlohmann::json{{"prefix", prefix}});
  }

  // Declared first and so destroyed last: state is gone, along with the project it holds, before
  // the folder is removed.
  TempDir dir;
  AppState state;
  HostEnv env;

 private:
  ChannelReply must(const ChannelRequest& req) {
    auto r = invoke_handler(state, env, req);
    if (!r) {
      ADD_FAILURE() << "command not handled: " << req.name;
      return ChannelReply{kUnknownCommand, false, "null"};
    }
    return *r;
  }
};

// The error text of a failed reply (a JSON string).
inline std::string error_text(const ChannelReply& r) {
  // With exceptions turned off, invalid JSON gives a discarded value, which is not a string and so
  // takes the branch below.
  auto v = nlohmann::json::parse(r.body, nullptr, false);
  if (!v.is_string()) return "<not a JSON string: " + r.body + ">";
  return v.get<std::string>();
}

#define EXPECT_COMMAND_ERROR(reply, text)                  \
  do {                                                     \
    const ::tj::ChannelReply& r_ = (reply);                \
    EXPECT_EQ(r_.status, ::tj::kCommandFailed) << r_.body; \
    EXPECT_FALSE(r_.raw);                                  \
    EXPECT_EQ(::tj::test::error_text(r_), (text));         \
  } while (0)

// Direct SQLite access for preparing and inspecting files.
class Db {
 public:
  explicit Db(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path);
    // Waits up to 5 seconds for a lock held by the host's own connection instead of failing at
    // once.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Db() { sqlite3_close_v2(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  void exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "?";
      // SQLite allocated the message, so sqlite3_free must release it, after the text has been
      // copied.
      sqlite3_free(err);
      throw std::runtime_error(sql + ": " + msg);
    }
  }

  // All rows of a query, each column as text ("NULL" for null).
  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::vector<std::vector<std::string>> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The length is read after the conversion to text, as SQLite requires for a matching
        // count. Using it keeps zero bytes inside a value, which a plain C string would cut off.
        row.emplace_back(t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)))
                           : "NULL");
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return out;
  }

  std::string one(const std::string& sql) {
    auto r = rows(sql);
    // The marker keeps a query without rows apart from one that returns an empty string.
    if (r.empty() || r[0].empty()) return "<no row>";
    return r[0][0];
  }

  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A project file made by hand with the given meta rows (key, value) and
// optionally without some tables.
inline void make_db(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& meta,
                    bool with_kv = true, bool with_blobs = true) {
  Db db(path);
  db.exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  // Leaving a table out gives a valid SQLite file that is incomplete as a project.
  if (with_kv)
    db.exec(
        "CREATE TABLE kv(ns TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated INTEGER "
        "NOT NULL, "
        "PRIMARY KEY(ns,key)) WITHOUT ROWID");
  if (with_blobs)
    db.exec(
        "CREATE TABLE blobs(ns TEXT NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL, updated "
        "INTEGER NOT NULL, "
        "PRIMARY KEY(ns,key))");
  for (const auto& [k, v] : meta) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.get(), "INSERT INTO meta VALUES(?1,?2)", -1, &stmt, nullptr);
    // Binding lets a value hold quotes or any other text without escaping. SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(stmt, 1, k.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, v.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
  }
}

// Returns a fresh list each time, so a test can change or drop one row and pass the rest to
// make_db.
inline std::vector<std::pair<std::string, std::string>> good_meta() {
  return {{"format", "taksora-jt-project"},
          {"format_version", "1"},
          {"created", "1000"},
          {"updated", "2000"},
          {"app_version", "2.1.0"},
          {"title", "Jalan A"}};
}

}  // namespace tj::test
