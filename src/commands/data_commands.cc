// Project data commands.
#include <sqlite3.h>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/headers.h"
#include "commands/recent.h"
#include "commands/transaction.h"
#include "store/fs_util.h"

namespace tj::cmd {
namespace {

// The cached statements.
constexpr std::string_view kUpsertSql =
    "INSERT INTO kv(ns,key,value,updated) VALUES(?1,?2,?3,?4) "
    "ON CONFLICT(ns,key) DO UPDATE SET value=excluded.value, updated=excluded.updated";
constexpr std::string_view kDeleteSql = "DELETE FROM kv WHERE ns=?1 AND key=?2";
constexpr std::string_view kInsertSql = "INSERT INTO kv(ns,key,value,updated) VALUES(?1,?2,?3,?4)";
// The prefix query: rows whose namespace is the prefix or begins with the
// prefix and "." (all rows for the empty prefix), ordered by ns and key in
// byte order. The prefix is a bound parameter, never a pattern. Written as a
// range over the primary key: every namespace that equals the prefix or
// begins with prefix + "." lies in [prefix, prefix + "/") ("/" follows "."),
// and inside that range exactly those are the prefix itself or at least
// prefix + "." (no byte lies between "." and "/"). The empty prefix takes
// the plain query, so that both use the primary key.
constexpr std::string_view kPrefixSql =
    "SELECT ns,key,value FROM kv WHERE ns>=?1 AND ns<?1||'/' AND (ns=?1 OR ns>=?1||'.') ORDER BY "
    "ns,key";
constexpr std::string_view kAllRowsSql = "SELECT ns,key,value FROM kv ORDER BY ns,key";

// Runs one step of a row statement that yields no rows, then resets it.
Status step_done(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return sql::error_from(db, rc);
  return std::nullopt;
}

ChannelReply failed(const ProjectError& e) { return error_reply(project_error_text(e)); }

}  // namespace

ChannelReply project_entries(AppState& state, const HostEnv&, const ChannelRequest& req) {
  ArgDecoder args(req, "project_entries");
  const std::string prefix = args.text("prefix");
  if (args.failed()) return args.failure();

  StateLock lock(state, "project_entries");
  if (lock.damaged()) return error_reply(kPoisonedData);
  if (!state.project) return error_reply(kNoProject);
  Connection& conn = *state.project->conn;
  auto stmt = conn.cached(prefix.empty() ? kAllRowsSql : kPrefixSql);
  if (!stmt) return failed(stmt.error());
  sqlite3_stmt* s = stmt.value().get();
  if (!prefix.empty()) sql::bind_text(s, 1, prefix);
  std::string out = "[";
  bool first = true;
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return failed(sql::error_from(conn.db(), rc));
    auto ns = sql::column_text_view(s, 0);
    if (!ns) return failed(ns.error());
    auto key = sql::column_text_view(s, 1);
    if (!key) return failed(key.error());
    auto value = sql::column_text_view(s, 2);
    if (!value) return failed(value.error());
    out += first ? "{\"ns\":" : ",{\"ns\":";
    first = false;
    append_json_string_utf8(out, ns.value());
    out += ",\"key\":";
    append_json_string_utf8(out, key.value());
    out += ",\"value\":";
    append_json_string_utf8(out, value.value());
    out += '}';
  }
  out += ']';
  return json_reply(std::move(out));
}

ChannelReply project_put(AppState& state, const HostEnv&, const ChannelRequest& req) {
  ArgDecoder args(req, "project_put");
  const std::vector<Entry> entries = args.entries("entries");
  if (args.failed()) return args.failure();

  StateLock lock(state, "project_put");
  if (lock.damaged()) return error_reply(kPoisonedData);
  if (!state.project) return error_reply(kNoProject);
  if (entries.empty()) return null_reply();
  Connection& conn = *state.project->conn;
  sqlite3* db = conn.db();
  const std::int64_t t = now_ms();
  const Status result = [&]() -> Status {
    Transaction tx(db);
    if (auto e = tx.begin()) return e;
    auto upsert = conn.cached(kUpsertSql);
    if (!upsert) return upsert.error();
    auto remove = conn.cached(kDeleteSql);
    if (!remove) return remove.error();
    sqlite3_stmt* up = upsert.value().get();
    sqlite3_stmt* del = remove.value().get();
    for (const Entry& entry : entries) {
      if (entry.value) {
        sql::bind_text(up, 1, entry.ns);
        sql::bind_text(up, 2, entry.key);
        sql::bind_text(up, 3, *entry.value);
        sqlite3_bind_int64(up, 4, t);
        if (auto e = step_done(db, up)) return e;
      } else {
        sql::bind_text(del, 1, entry.ns);
        sql::bind_text(del, 2, entry.key);
        if (auto e = step_done(db, del)) return e;
      }
    }
    if (auto e = touch_updated(db)) return e;
    return tx.commit();
  }();
  if (result) return failed(*result);
  return null_reply();
}

ChannelReply project_replace_ns(AppState& state, const HostEnv&, const ChannelRequest& req) {
  ArgDecoder args(req, "project_replace_ns");
  const std::string ns = args.text("ns");
  const std::vector<KeyValue> pairs = args.pairs("entries");
  if (args.failed()) return args.failure();

  StateLock lock(state, "project_replace_ns");
  if (lock.damaged()) return error_reply(kPoisonedData);
  if (!state.project) return error_reply(kNoProject);
  Connection& conn = *state.project->conn;
  sqlite3* db = conn.db();
  const std::int64_t t = now_ms();
  const Status result = [&]() -> Status {
    Transaction tx(db);
    if (auto e = tx.begin()) return e;
    {
      auto clear = sql::prepare(db, "DELETE FROM kv WHERE ns=?1");
      if (!clear) return clear.error();
      sql::bind_text(clear.value().get(), 1, ns);
      if (auto e = step_done(db, clear.value().get())) return e;
    }
    auto insert = conn.cached(kInsertSql);
    if (!insert) return insert.error();
    sqlite3_stmt* ins = insert.value().get();
    for (const KeyValue& pair : pairs) {
      sql::bind_text(ins, 1, ns);
      sql::bind_text(ins, 2, pair.key);
      sql::bind_text(ins, 3, pair.value);
      sqlite3_bind_int64(ins, 4, t);
      if (auto e = step_done(db, ins)) return e;
    }
    if (auto e = touch_updated(db)) return e;
    return tx.commit();
  }();
  if (result) return failed(*result);
  return null_reply();
}

ChannelReply project_set_title(AppState& state, const HostEnv& env, const ChannelRequest& req) {
  ArgDecoder args(req, "project_set_title");
  const std::string title = args.text("title");
  if (args.failed()) return args.failure();

  std::string project_path;
  {
    StateLock lock(state, "project_set_title");
    if (lock.damaged()) return error_reply(kPoisonedData);
    if (!state.project) return error_reply(kNoProject);
    Project& project = *state.project;
    sqlite3* db = project.conn->db();
    {
      auto stmt = sql::prepare(db,
                               "INSERT INTO meta(key,value) VALUES(?1,?2) ON CONFLICT(key) DO "
                               "UPDATE SET value=excluded.value");
      if (!stmt) return failed(stmt.error());
      sql::bind_text(stmt.value().get(), 1, "title");
      sql::bind_text(stmt.value().get(), 2, title);
      if (auto e = step_done(db, stmt.value().get())) return failed(*e);
    }
    auto info = read_info(project);
    if (!info) return failed(info.error());
    project_path = info.value().path;
  }  // the lock is released before the recent list is touched
  retitle_recent(env, project_path, title);
  return null_reply();
}

ChannelReply project_put_blob(AppState& state, const HostEnv&, const ChannelRequest& req) {
  std::string names[2];
  const char* headers[2] = {"x-ns", "x-key"};
  for (int i = 0; i < 2; ++i) {
    auto value = header_text(req, headers[i]);
    if (!value) return error_reply(std::string("Header ") + headers[i] + " tidak ada.");
    auto decoded = percent_decode(*value);
    if (!decoded) return error_reply("Nama file tidak valid.");
    names[i] = std::move(*decoded);
  }
  const std::string& ns = names[0];
  const std::string& key = names[1];
  const bool store = req.raw;  // any JSON body orders the blob deleted

  StateLock lock(state, "project_put_blob");
  if (lock.damaged()) return error_reply(kPoisonedData);
  if (!state.project) return error_reply(kNoProject);
  sqlite3* db = state.project->conn->db();
  const Status result = [&]() -> Status {
    Transaction tx(db);
    if (auto e = tx.begin()) return e;
    if (store) {
      const std::int64_t t = now_ms();
      auto stmt = sql::prepare(
          db,
          "INSERT INTO blobs(ns,key,data,updated) VALUES(?1,?2,?3,?4) "
          "ON CONFLICT(ns,key) DO UPDATE SET data=excluded.data, updated=excluded.updated");
      if (!stmt) return stmt.error();
      sqlite3_stmt* s = stmt.value().get();
      sql::bind_text(s, 1, ns);
      sql::bind_text(s, 2, key);
      sql::bind_blob(s, 3, req.body);
      sqlite3_bind_int64(s, 4, t);
      if (auto e = step_done(db, s)) return e;
    } else {
      auto stmt = sql::prepare(db, "DELETE FROM blobs WHERE ns=?1 AND key=?2");
      if (!stmt) return stmt.error();
      sql::bind_text(stmt.value().get(), 1, ns);
      sql::bind_text(stmt.value().get(), 2, key);
      if (auto e = step_done(db, stmt.value().get())) return e;
    }
    if (auto e = touch_updated(db)) return e;
    return tx.commit();
  }();
  if (result) return failed(*result);
  return null_reply();
}

ChannelReply project_get_blob(AppState& state, const HostEnv&, const ChannelRequest& req) {
  ArgDecoder args(req, "project_get_blob");
  const std::string ns = args.text("ns");
  const std::string key = args.text("key");
  if (args.failed()) return args.failure();

  std::string bytes;
  {
    StateLock lock(state, "project_get_blob");
    if (lock.damaged()) return error_reply(kPoisonedData);
    if (!state.project) return error_reply(kNoProject);
    sqlite3* db = state.project->conn->db();
    auto stmt = sql::prepare(db, "SELECT data FROM blobs WHERE ns=?1 AND key=?2");
    if (!stmt) return failed(stmt.error());
    sqlite3_stmt* s = stmt.value().get();
    sql::bind_text(s, 1, ns);
    sql::bind_text(s, 2, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const int type = sqlite3_column_type(s, 0);
      if (type != SQLITE_BLOB)
        return failed(sql::database_error("Invalid column type at index: 0, name: data"));
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, 0));
      const int n = sqlite3_column_bytes(s, 0);
      if (p != nullptr && n > 0) bytes.assign(p, static_cast<std::size_t>(n));
    } else if (rc != SQLITE_DONE) {
      return failed(sql::error_from(db, rc));
    }
  }
  return raw_reply(std::move(bytes));
}

}  // namespace tj::cmd
