// The per-connection statement cache: at most 16 prepared statements, least recently used evicted
// first. A statement taken from the cache is owned by its CachedStatement while in use and goes
// back (reset, bindings cleared) when that is destroyed.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "store/result.h"
#include "store/sqlite_handle.h"

namespace tj {

class StatementCache;

class CachedStatement {
 public:
  CachedStatement(CachedStatement&& other) noexcept
      : cache_(std::exchange(other.cache_, nullptr)),
        sql_(std::move(other.sql_)),
        stmt_(std::move(other.stmt_)) {}
  CachedStatement& operator=(CachedStatement&&) = delete;
  CachedStatement(const CachedStatement&) = delete;
  ~CachedStatement();

  sqlite3_stmt* get() const { return stmt_.get(); }

 private:
  friend class StatementCache;
  CachedStatement(StatementCache* cache, std::string sql, sql::StmtPtr stmt)
      : cache_(cache), sql_(std::move(sql)), stmt_(std::move(stmt)) {}

  StatementCache* cache_;
  std::string sql_;
  sql::StmtPtr stmt_;
};

class StatementCache {
 public:
  static constexpr std::size_t kCapacity = 16;

  StatementCache() = default;
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The cached statement for `sql`, prepared on `db` when it is not cached.
  Result<CachedStatement> take(sqlite3* db, std::string_view sql);

  // Finalises every cached statement (before the connection closes).
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  // How many statements this cache has prepared so far (for tests).
  std::size_t prepared_count() const { return prepared_; }

 private:
  friend class CachedStatement;
  void give_back(std::string sql, sql::StmtPtr stmt);

  // Most recently used first.
  std::list<std::pair<std::string, sql::StmtPtr>> entries_;
  std::size_t prepared_ = 0;
};

}  // namespace tj
