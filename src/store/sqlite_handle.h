// RAII owners of SQLite handles and the conversion of SQLite failures into
// ProjectError.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/result.h"

namespace tj::sql {

struct DbCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

struct BackupFinisher {
  void operator()(sqlite3_backup* backup) const noexcept { sqlite3_backup_finish(backup); }
};
using BackupPtr = std::unique_ptr<sqlite3_backup, BackupFinisher>;

// A failure with result code `rc` on connection `db` (may be null): primary
// code SQLITE_NOTADB gives NotProject, anything else Database with the
// library's message (the connection's message when it has one for `rc`).
ProjectError error_from(sqlite3* db, int rc);
// A Database error with a message of our own (type mismatches and the like).
ProjectError database_error(std::string message);

// Opens a connection with `flags` (extended result codes on). On failure the
// half-open handle is closed and the converted error returned.
Result<DbPtr> open(const std::string& path, int flags);

// Prepares one statement (not cached).
Result<StmtPtr> prepare(sqlite3* db, std::string_view sql);

// Runs a batch of statements without results (sqlite3_exec).
Status exec(sqlite3* db, const char* sql);

// Binding helpers; the bound text/bytes must outlive the next step (bound
// with SQLITE_STATIC).
int bind_text(sqlite3_stmt* stmt, int index, std::string_view text);
int bind_blob(sqlite3_stmt* stmt, int index, std::string_view bytes);

// Column readers with the store's type rules: a text column must hold TEXT
// that is valid UTF-8; an integer column must hold INTEGER.
Result<std::string> column_text(sqlite3_stmt* stmt, int column);
// The same check without a copy: the view is valid until the next step or
// reset of `stmt`.
Result<std::string_view> column_text_view(sqlite3_stmt* stmt, int column);
Result<std::int64_t> column_int(sqlite3_stmt* stmt, int column);
// A kv value: TEXT, or a BLOB whose bytes are valid UTF-8 (a file written by
// another tool may store its text as a blob); nothing for anything else. The
// view is valid until the next step or reset of `stmt`.
std::optional<std::string_view> column_value_view(sqlite3_stmt* stmt, int column);

}  // namespace tj::sql
