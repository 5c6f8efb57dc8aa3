/*
 * Turns SQLite result codes into ProjectError values and hands out owned connections and
 * statements, so callers get a Result or Status. Failures of open, prepare and exec go through
 * error_from, while database_error carries messages written here. The two bind functions differ:
 * they return SQLite's own code and copy nothing. The column readers check the stored type before
 * fetching a value, and the views they return point into memory the statement owns.
 */
#include "store/sqlite_handle.h"

#include <cerrno>

#include "store/utf8.h"

namespace tj::sql {

ProjectError error_from(sqlite3* db, int rc) {
  // Only the low byte is compared, because extended codes keep the primary code there:
  // SQLITE_IOERR_WRITE is 778, and 778 & 0xFF is 10, which is SQLITE_IOERR.
  if ((rc & 0xFF) == SQLITE_NOTADB) return ProjectError{ProjectErrorKind::NotProject, {}};
  std::string message;
  // The connection's message belongs to `rc` only when the connection still
  // reports that code; otherwise use the library's text for the code.
  if (db != nullptr && (sqlite3_extended_errcode(db) & 0xFF) == (rc & 0xFF)) {
    message = sqlite3_errmsg(db);
  } else {
    message = sqlite3_errstr(rc);
  }
  // A write the system refused for want of space is a full disk, whatever
  // code the library gave it.
  if (db != nullptr && (rc & 0xFF) == SQLITE_IOERR) {
    const int err = sqlite3_system_errno(db);
    // The message was chosen above, so it still describes the I/O failure; only the code handed to
    // the caller becomes SQLITE_FULL.
    if (err == ENOSPC || err == EDQUOT) rc = SQLITE_FULL;
  }
  return ProjectError{ProjectErrorKind::Database, utf8_lossy(message), 0, rc};
}

ProjectError database_error(std::string message) {
  return ProjectError{ProjectErrorKind::Database, std::move(message)};
}

Result<DbPtr> open(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite usually yields a handle even when opening fails. Owning it before the check closes it
  // on the error path, after error_from has read its message.
  DbPtr db(raw);
  if (rc != SQLITE_OK) return error_from(db.get(), rc);
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

Result<StmtPtr> prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return error_from(db, rc);
  // Blank or comment-only SQL gives SQLITE_OK with a null statement, so the code alone does not
  // prove there is something to step.
  if (!stmt) return database_error("pernyataan SQL kosong");
  return stmt;
}

Status exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return error_from(db, rc);
  return std::nullopt;
}

int bind_text(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bind_blob(sqlite3_stmt* stmt, int index, std::string_view bytes) {
  // A zero-length blob must not be bound as NULL: sqlite3_bind_blob64 with a
  // null pointer binds NULL, so give it a valid pointer.
  static const char kEmpty = 0;
  const void* data = bytes.empty() ? static_cast<const void*>(&kEmpty) : bytes.data();
  return sqlite3_bind_blob64(stmt, index, data, bytes.size(), SQLITE_STATIC);
}

namespace {
const char* type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    case SQLITE_BLOB:
      return "Blob";
    default:
      return "Null";
  }
}

std::string type_mismatch(sqlite3_stmt* stmt, int column, int type) {
  const char* name = sqlite3_column_name(stmt, column);
  return std::string("Invalid column type ") + type_name(type) +
         " at index: " + std::to_string(column) + ", name: " + (name ? name : "");
}
}  // namespace

Result<std::string_view> column_text_view(sqlite3_stmt* stmt, int column) {
  // The type is read first, since SQLite leaves it undefined after a conversion, and without the
  // check a number would silently be turned into text.
  const int type = sqlite3_column_type(stmt, column);
  if (type != SQLITE_TEXT) return database_error(type_mismatch(stmt, column, type));
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // Asked for after the text, so the length counts UTF-8 bytes even when a UTF-16 database made
  // SQLite convert the value.
  const int n = sqlite3_column_bytes(stmt, column);
  const std::string_view text =
      p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
  if (!valid_utf8(text))
    return database_error("Conversion error from type Text at index: " + std::to_string(column) +
                          ", invalid utf-8 sequence");
  return text;
}

Result<std::string> column_text(sqlite3_stmt* stmt, int column) {
  auto view = column_text_view(stmt, column);
  if (!view) return view.error();
  return std::string(view.value());
}

std::optional<std::string_view> column_value_view(sqlite3_stmt* stmt, int column) {
  const int type = sqlite3_column_type(stmt, column);
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
  // A blob's bytes come as stored; text as UTF-8 whatever the file's encoding.
  const char* p = type == SQLITE_BLOB
                      ? static_cast<const char*>(sqlite3_column_blob(stmt, column))
                      : reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int n = sqlite3_column_bytes(stmt, column);
  const std::string_view bytes =
      p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
  if (!valid_utf8(bytes)) return std::nullopt;
  return bytes;
}

Result<std::int64_t> column_int(sqlite3_stmt* stmt, int column) {
  const int type = sqlite3_column_type(stmt, column);
  // sqlite3_column_int64 would coerce other types, reading the text '12abc' as 12 and NULL as 0,
  // so those are refused before the call.
  if (type != SQLITE_INTEGER) return database_error(type_mismatch(stmt, column, type));
  return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
}

}  // namespace tj::sql
