#include "store/project_data.h"

#include <sqlite3.h>

#include "store/fs_util.h"
#include "store/transaction.h"

namespace tj {
namespace {

// The statements run once per row, taken from the connection's cache.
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

// Runs one step of a statement that yields no rows, then resets it.
Status step_done(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return sql::error_from(db, rc);
  return std::nullopt;
}

// Runs `body` inside one deferred transaction that also moves `updated`;
// any failure rolls everything back.
template <class Body>
Status in_write_transaction(sqlite3* db, Body body) {
  Transaction tx(db);
  if (auto e = tx.begin()) return e;
  if (auto e = body()) return e;
  if (auto e = touch_updated(db)) return e;
  return tx.commit();
}

}  // namespace

Status visit_rows(Connection& conn, std::string_view prefix, const RowVisitor& visit) {
  auto stmt = conn.cached(prefix.empty() ? kAllRowsSql : kPrefixSql);
  if (!stmt) return stmt.error();
  sqlite3_stmt* s = stmt.value().get();
  if (!prefix.empty()) sql::bind_text(s, 1, prefix);
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) return sql::error_from(conn.db(), rc);
    auto ns = sql::column_text_view(s, 0);
    if (!ns) return ns.error();
    auto key = sql::column_text_view(s, 1);
    if (!key) return key.error();
    const auto value = sql::column_value_view(s, 2);
    if (!value)
      return sql::database_error("nilai baris " + std::string(ns.value()) + " / " +
                                 std::string(key.value()) +
                                 " bukan teks (data biner yang bukan UTF-8); file tidak diubah.");
    visit(ns.value(), key.value(), *value);
  }
}

Status put_rows(Connection& conn, const std::vector<Entry>& entries) {
  if (entries.empty()) return std::nullopt;
  sqlite3* db = conn.db();
  const std::int64_t t = now_ms();
  return in_write_transaction(db, [&]() -> Status {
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
    return std::nullopt;
  });
}

Status replace_namespace(Connection& conn, std::string_view ns,
                         const std::vector<KeyValue>& pairs) {
  sqlite3* db = conn.db();
  const std::int64_t t = now_ms();
  return in_write_transaction(db, [&]() -> Status {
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
    return std::nullopt;
  });
}

Status write_title(Connection& conn, std::string_view title) {
  sqlite3* db = conn.db();
  auto stmt = sql::prepare(db,
                           "INSERT INTO meta(key,value) VALUES(?1,?2) ON CONFLICT(key) DO "
                           "UPDATE SET value=excluded.value");
  if (!stmt) return stmt.error();
  sql::bind_text(stmt.value().get(), 1, "title");
  sql::bind_text(stmt.value().get(), 2, title);
  return step_done(db, stmt.value().get());
}

Status put_blob(Connection& conn, std::string_view ns, std::string_view key,
                std::optional<std::string_view> bytes) {
  sqlite3* db = conn.db();
  return in_write_transaction(db, [&]() -> Status {
    if (bytes) {
      const std::int64_t t = now_ms();
      auto stmt = sql::prepare(
          db,
          "INSERT INTO blobs(ns,key,data,updated) VALUES(?1,?2,?3,?4) "
          "ON CONFLICT(ns,key) DO UPDATE SET data=excluded.data, updated=excluded.updated");
      if (!stmt) return stmt.error();
      sqlite3_stmt* s = stmt.value().get();
      sql::bind_text(s, 1, ns);
      sql::bind_text(s, 2, key);
      sql::bind_blob(s, 3, *bytes);
      sqlite3_bind_int64(s, 4, t);
      return step_done(db, s);
    }
    auto stmt = sql::prepare(db, "DELETE FROM blobs WHERE ns=?1 AND key=?2");
    if (!stmt) return stmt.error();
    sql::bind_text(stmt.value().get(), 1, ns);
    sql::bind_text(stmt.value().get(), 2, key);
    return step_done(db, stmt.value().get());
  });
}

Result<std::string> read_blob(Connection& conn, std::string_view ns, std::string_view key) {
  sqlite3* db = conn.db();
  auto stmt = sql::prepare(db, "SELECT data FROM blobs WHERE ns=?1 AND key=?2");
  if (!stmt) return stmt.error();
  sqlite3_stmt* s = stmt.value().get();
  sql::bind_text(s, 1, ns);
  sql::bind_text(s, 2, key);
  std::string bytes;
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_type(s, 0) != SQLITE_BLOB)
      return sql::database_error("Invalid column type at index: 0, name: data");
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, 0));
    const int n = sqlite3_column_bytes(s, 0);
    if (p != nullptr && n > 0) bytes.assign(p, static_cast<std::size_t>(n));
  } else if (rc != SQLITE_DONE) {
    return sql::error_from(db, rc);
  }
  return bytes;
}

}  // namespace tj
