// Benchmark driver for bench/host-bench.sh: times the host's commands
// through invoke_handler (argument decoding, the command body and reply
// building included) and, as their floor, the same database work done with
// plain SQLite calls in the same process; prints one line of milliseconds
// per measurement.
//
//   tj_host_bench make <project path> <rows> <row bytes> [<blob MB>]
//   tj_host_bench put|peer-put <work dir> <rows> <row bytes> <runs>
//   tj_host_bench entries|peer-entries <project path> <runs>
//   tj_host_bench saveas|peer-saveas <project path> <work dir> <runs>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "commands/dispatcher.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Runs one command through invoke_handler and returns its reply. An unhandled command or a status
// other than kOk prints the error and ends the process with code 1, so callers use the reply
// unchecked and no time is printed for a failed run. The body is taken by value and moved into the
// request, so a caller that moves its string in adds no copy to the timed span.
tj::ChannelReply call(tj::AppState& state, const tj::HostEnv& env, const std::string& name,
                      std::string body, bool raw = false,
                      std::vector<std::pair<std::string, std::string>> headers = {}) {
  tj::ChannelRequest req;
  req.name = name;
  req.raw = raw;
  req.body = std::move(body);
  req.headers = std::move(headers);
  auto reply = tj::invoke_handler(state, env, req);
  if (!reply || reply->status != tj::kOk) {
    std::fprintf(stderr, "%s failed: %s\n", name.c_str(),
                 reply ? reply->body.c_str() : "unhandled");
    std::exit(1);
  }
  return std::move(*reply);
}

// Puts the host's config and data directories under `dir`, so removing that one directory also
// removes what the host wrote there.
tj::HostEnv env_in(const fs::path& dir) {
  tj::HostEnv env;
  env.config_dir = dir / "config";
  env.data_dir = dir / "data";
  env.args = {"tj_host_bench"};
  return env;
}

// {"entries":[["legacy.ls","k<first>","<row bytes of value>"],...]}
std::string put_body(long first, long rows, std::size_t bytes) {
  // The JSON is joined by hand without escaping, which holds because the values consist of
  // letters, digits and spaces. resize() makes each value exactly `bytes` long, padding or cutting
  // it: with 10 bytes, row 0 is "baris 0 xx"; with 3 it is "bar".
  std::string body = "{\"entries\":[";
  for (long i = first; i < first + rows; ++i) {
    if (i != first) body += ',';
    std::string value = "baris " + std::to_string(i) + " ";
    value.resize(bytes, 'x');
    body += "[\"legacy.ls\",\"k" + std::to_string(i) + "\",\"" + value + "\"]";
  }
  return body + "]}";
}

// Adds the quotes but escapes nothing, so `s` must not contain quotes, backslashes or control
// characters.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The "path" of a ProjectInfo reply (the bench's paths need no escapes).
std::string path_of_info(const std::string& info) {
  // Relies on the reply starting with exactly this key. For {"path":"/tmp/a",...} the value starts
  // at offset 9, the next quote is at 15, and substr(9, 6) yields /tmp/a.
  const std::string key = "{\"path\":\"";
  const std::size_t end = info.find('"', key.size());
  return info.substr(key.size(), end - key.size());
}

// Clock is steady, so adjusting the system time during a run cannot distort the result. The double
// keeps fractions of a millisecond.
double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes the runs in order on one line with three decimals: 1.5 and 2 become "1.500 2.000".
void print(const std::vector<double>& times) {
  for (std::size_t i = 0; i < times.size(); ++i) std::printf("%s%.3f", i ? " " : "", times[i]);
  std::printf("\n");
}

// The in-process SQLite peer: the same statements on a connection with the
// project's settings, without the host's decoding, checks and reply.
struct PeerDb {
  sqlite3* db = nullptr;
  explicit PeerDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      fail(path);
    exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
  }
  ~PeerDb() { sqlite3_close_v2(db); }
  // Reads the connection's latest error message, so call it right after the failing SQLite call.
  // It does not return, which lets exec and prepare go without an error result.
  void fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", what.c_str(), sqlite3_errmsg(db));
    std::exit(1);
  }
  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
  }
  // The caller owns the statement and must finalize it.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) fail(sql);
    return stmt;
  }
};

// The rows of put_body, upserted in one transaction that also moves `updated`.
void peer_put(PeerDb& peer, long rows, std::size_t bytes) {
  // Prepared once and reused for every row, so the SQL is parsed a single time per call.
  sqlite3_stmt* up = peer.prepare(
      "INSERT INTO kv(ns,key,value,updated) VALUES(?1,?2,?3,?4) "
      "ON CONFLICT(ns,key) DO UPDATE SET value=excluded.value, updated=excluded.updated");
  peer.exec("BEGIN DEFERRED");
  for (long i = 0; i < rows; ++i) {
    std::string key = "k" + std::to_string(i);
    std::string value = "baris " + std::to_string(i) + " ";
    value.resize(bytes, 'x');
    // SQLITE_STATIC makes SQLite read these buffers in place. That works because key and value
    // live until the step of the same iteration is done, and the next iteration binds new ones
    // before stepping again.
    sqlite3_bind_text(up, 1, "legacy.ls", -1, SQLITE_STATIC);
    sqlite3_bind_text(up, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(up, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    sqlite3_bind_int64(up, 4, 1700000000000);
    if (sqlite3_step(up) != SQLITE_DONE) peer.fail("upsert");
    // A stepped statement must be reset before it can be bound again; without this the second
    // row's binds would be refused.
    sqlite3_reset(up);
  }
  // The timestamp update joins the rows' transaction, so there is one commit however many rows are
  // written.
  peer.exec("UPDATE meta SET value='1700000000001' WHERE key='updated'; COMMIT");
  sqlite3_finalize(up);
}

// Every row read in order, its three texts copied into one buffer.
std::size_t peer_entries(PeerDb& peer) {
  sqlite3_stmt* stmt = peer.prepare("SELECT ns,key,value FROM kv ORDER BY ns,key");
  std::string out;
  // Every row adds its text lengths to the result: "legacy.ls", "k0" and a 10-byte value give 9 +
  // 2 + 10 = 21. Copying the texts makes the peer touch all the data instead of just stepping over
  // the rows.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < 3; ++c)
      out.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                 static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
  }
  sqlite3_finalize(stmt);
  return out.size();
}

// The online backup into a new file, in steps of 100 pages.
void peer_backup(PeerDb& source, const std::string& target) {
  sqlite3* dst = nullptr;
  if (sqlite3_open_v2(target.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    source.fail(target);
  // A null handle means the backup could not start. The loop is then skipped, rc stays SQLITE_OK,
  // and the final check treats that as a failure.
  sqlite3_backup* backup = sqlite3_backup_init(dst, "main", source.db, "main");
  int rc = SQLITE_OK;
  // The condition does the copying: SQLITE_OK means pages remain, any other code ends the loop. A
  // source of 250 pages takes three steps of 100, 100 and 50, the last returning SQLITE_DONE.
  while (backup && (rc = sqlite3_backup_step(backup, 100)) == SQLITE_OK) {
  }
  // The backup must be finished before its destination connection is closed.
  sqlite3_backup_finish(backup);
  sqlite3_close_v2(dst);
  if (rc != SQLITE_DONE) source.fail("backup");
}

}  // namespace

// Picks the measurement by the first argument. A known mode with too few arguments matches no
// branch and ends at the usage error with code 64, like an unknown one.
int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string mode = argv[1];
  if (mode == "version") {
    std::printf("%s\n", sqlite3_libversion());
    return 0;
  }
  if (mode == "make" && argc >= 5) {
    const std::string path = argv[2];
    const long rows = std::atol(argv[3]);
    const std::size_t bytes = std::strtoul(argv[4], nullptr, 10);
    const long blob_mb = argc >= 6 ? std::atol(argv[5]) : 0;
    const fs::path work = fs::path(path).parent_path() / ".make-env";
    tj::AppState state;
    const tj::HostEnv env = env_in(work);
    call(state, env, "project_new", "{}");
    // Sends the rows in batches of at most 10000, which bounds the size of one request body. 25000
    // rows go out as 10000, 10000 and 5000, with keys running on from batch to batch.
    for (long first = 0; first < rows; first += 10000)
      call(state, env, "project_put", put_body(first, std::min(10000L, rows - first), bytes));
    if (blob_mb > 0) {
      // The shift by 20 turns megabytes into bytes: 2 becomes 2097152.
      std::string blob(static_cast<std::size_t>(blob_mb) << 20, '\0');
      // A fixed seed gives the same blob each time. The arithmetic is unsigned, so it wraps, and
      // the top byte of each state becomes the next blob byte.
      unsigned x = 12345;
      for (auto& c : blob) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
      call(state, env, "project_put_blob", blob, true, {{"x-ns", "bim"}, {"x-key", "ifc"}});
    }
    call(state, env, "project_save_as", "{\"path\":" + quoted(path) + "}");
    fs::remove_all(work);
    return 0;
  }
  if (mode == "put" && argc >= 6) {
    const fs::path work = argv[2];
    const long rows = std::atol(argv[3]);
    const std::size_t bytes = std::strtoul(argv[4], nullptr, 10);
    const int runs = std::atoi(argv[5]);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
      // Each run gets its own directory and a new project, so the rows are inserted rather than
      // updating those of an earlier run.
      const fs::path dir = work / ("put-" + std::to_string(r));
      tj::AppState state;
      const tj::HostEnv env = env_in(dir);
      call(state, env, "project_new", "{}");
      // Built before the clock starts, so generating the rows is not part of the measurement.
      std::string body = put_body(0, rows, bytes);
      const auto start = Clock::now();
      call(state, env, "project_put", std::move(body));
      times.push_back(ms_since(start));
      // Closes the project before its directory is deleted.
      state.project.reset();
      fs::remove_all(dir);
    }
    print(times);
    return 0;
  }
  if (mode == "entries" && argc >= 4) {
    const std::string path = argv[2];
    const int runs = std::atoi(argv[3]);
    const fs::path work = fs::path(path).parent_path() / ".entries-env";
    tj::AppState state;
    const tj::HostEnv env = env_in(work);
    // Opened once, outside the timing; the runs then repeat the read on the same open project.
    call(state, env, "project_open", "{\"path\":" + quoted(path) + "}");
    std::vector<double> times;
    std::size_t size = 0;
    for (int r = 0; r < runs; ++r) {
      const auto start = Clock::now();
      size = call(state, env, "project_entries", "{\"prefix\":\"\"}").body.size();
      times.push_back(ms_since(start));
    }
    // Goes to stderr so that stdout holds nothing but the line of times.
    std::fprintf(stderr, "entries reply: %zu bytes\n", size);
    print(times);
    fs::remove_all(work);
    return 0;
  }
  if (mode == "saveas" && argc >= 5) {
    const std::string path = argv[2];
    const fs::path work = argv[3];
    const int runs = std::atoi(argv[4]);
    tj::AppState state;
    const tj::HostEnv env = env_in(work / "env");
    call(state, env, "project_open", "{\"path\":" + quoted(path) + "}");
    std::vector<double> times;
    std::string previous;
    for (int r = 0; r < runs; ++r) {
      const std::string target = (work / ("kopi-" + std::to_string(r) + ".taksorajt")).string();
      const auto start = Clock::now();
      call(state, env, "project_save_as", "{\"path\":" + quoted(target) + "}");
      times.push_back(ms_since(start));
      // The earlier copy is deleted only after the next save has succeeded, so the file the
      // project may still have open is left alone. The deletion falls outside the timed span.
      if (!previous.empty()) fs::remove(previous);
      previous = target;
    }
    // The last copy can be removed once the project is released.
    state.project.reset();
    if (!previous.empty()) fs::remove(previous);
    fs::remove_all(work / "env");
    print(times);
    return 0;
  }
  if (mode == "peer-put" && argc >= 6) {
    const fs::path work = argv[2];
    const long rows = std::atol(argv[3]);
    const std::size_t bytes = std::strtoul(argv[4], nullptr, 10);
    const int runs = std::atoi(argv[5]);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
      // The same empty project file the host starts from.
      const fs::path dir = work / ("peer-put-" + std::to_string(r));
      std::string path;
      {
        // The inner scope destroys the host's state before PeerDb opens the same file, so only the
        // path string outlives it.
        tj::AppState state;
        const tj::HostEnv env = env_in(dir);
        path = path_of_info(call(state, env, "project_new", "{}").body);
      }
      PeerDb peer(path);
      const auto start = Clock::now();
      peer_put(peer, rows, bytes);
      times.push_back(ms_since(start));
      fs::remove_all(dir);
    }
    print(times);
    return 0;
  }
  if (mode == "peer-entries" && argc >= 4) {
    // One connection serves all runs, as the host's entries mode keeps one project open.
    PeerDb peer(argv[2]);
    const int runs = std::atoi(argv[3]);
    std::vector<double> times;
    std::size_t size = 0;
    for (int r = 0; r < runs; ++r) {
      const auto start = Clock::now();
      size = peer_entries(peer);
      times.push_back(ms_since(start));
    }
    std::fprintf(stderr, "peer read: %zu bytes of text\n", size);
    print(times);
    return 0;
  }
  if (mode == "peer-saveas" && argc >= 5) {
    PeerDb peer(argv[2]);
    const fs::path work = argv[3];
    const int runs = std::atoi(argv[4]);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
      const std::string target =
          (work / ("peer-kopi-" + std::to_string(r) + ".taksorajt")).string();
      const auto start = Clock::now();
      peer_backup(peer, target);
      times.push_back(ms_since(start));
      // peer_backup has already closed the copy, so it can go at once, unlike in the saveas mode.
      fs::remove(target);
    }
    print(times);
    return 0;
  }
  std::fprintf(stderr, "unknown mode or missing arguments\n");
  return 64;
}
