/*
 * Lends prepared statements out by exact SQL text and takes them back at the front of the list. A
 * CachedStatement holds a plain pointer to its cache, so it must be destroyed before the cache is.
 */
#include "store/statement_cache.h"

namespace tj {

CachedStatement::~CachedStatement() {
  if (cache_ != nullptr && stmt_) {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
    cache_->give_back(std::move(sql_), std::move(stmt_));
  }
}

Result<CachedStatement> StatementCache::take(sqlite3* db, std::string_view sql) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == sql) {
      CachedStatement taken(this, std::move(it->first), std::move(it->second));
      // While lent out, a statement has no entry, so a nested take of the same SQL prepares a
      // second one.
      entries_.erase(it);
      return taken;
    }
  }
  auto prepared = sql::prepare(db, sql);
  if (!prepared) return prepared.error();
  ++prepared_;
  return CachedStatement(this, std::string(sql), prepared.take());
}

void StatementCache::give_back(std::string sql, sql::StmtPtr stmt) {
  entries_.emplace_front(std::move(sql), std::move(stmt));
  while (entries_.size() > kCapacity) entries_.pop_back();
}

}  // namespace tj
