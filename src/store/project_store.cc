#include "store/project_store.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>

#include "store/fs_util.h"

namespace fs = std::filesystem;

namespace tj {
namespace {

constexpr const char* kTableBatch =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS kv(ns TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
    "updated INTEGER NOT NULL, PRIMARY KEY(ns, key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS blobs(ns TEXT NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL, "
    "updated INTEGER NOT NULL, PRIMARY KEY(ns, key));";

constexpr int kOpenExisting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
constexpr int kOpenCreate =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

ProjectError not_project() { return ProjectError{ProjectErrorKind::NotProject, {}}; }

// Creates the parent folder tree of `path` when it has a non-empty parent.
Status create_parent(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) return ProjectError{ProjectErrorKind::Io, system_message(ec.value())};
  return std::nullopt;
}

bool busy_code(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

// A failed check: another connection holding the file is reported as such
// (the file is in use, not foreign); anything else is NotProject.
ProjectError refused(sqlite3* db, int rc) {
  return busy_code(rc) ? sql::error_from(db, rc) : not_project();
}

// Connection settings against crafted files: schema code (views, triggers,
// defaults) may call no function with side effects, and the schema cannot
// be written through PRAGMAs.
Status harden(sqlite3* db) {
  int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  if (rc != SQLITE_OK) return sql::error_from(db, rc);
  return std::nullopt;
}

// The schema holds only ordinary tables and their indexes: no view, no
// trigger, no virtual table, and meta/kv/blobs (where present) are tables.
Status check_schema(sqlite3* db) {
  auto stmt = sql::prepare(db, "SELECT type, name, sql FROM sqlite_schema");
  if (!stmt) return refused(db, sqlite3_extended_errcode(db));
  sqlite3_stmt* s = stmt.value().get();
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) return refused(db, rc);
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const auto* sql_text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    const std::string_view t = type ? type : "";
    if (t == "index") continue;
    if (t != "table") return not_project();
    std::string head = sql_text ? std::string(sql_text).substr(0, 32) : std::string();
    for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (head.find("VIRTUAL") != std::string::npos) return not_project();
  }
}

// Interrupts a statement of the open checks once their time is up.
int past_deadline(void* deadline) {
  const auto* until = static_cast<const std::chrono::steady_clock::time_point*>(deadline);
  return std::chrono::steady_clock::now() > *until ? 1 : 0;
}

// Reads the format row; any failure but a busy file is NotProject.
Status check_format(sqlite3* db) {
  auto stmt = sql::prepare(db, "SELECT value FROM meta WHERE key='format'");
  if (!stmt) return refused(db, sqlite3_extended_errcode(db));
  if (const int rc = sqlite3_step(stmt.value().get()); rc != SQLITE_ROW) return refused(db, rc);
  auto format = sql::column_text(stmt.value().get(), 0);
  if (!format) return not_project();
  if (format.value() == SIBLING_FORMAT_ID)
    return ProjectError{ProjectErrorKind::SiblingEdition, {}};
  if (format.value() != FORMAT_ID) return not_project();
  return std::nullopt;
}

// Reads format_version; no row is accepted, 2 or more is NewerFormat.
Status check_format_version(sqlite3* db) {
  auto stmt =
      sql::prepare(db, "SELECT CAST(value AS INTEGER) FROM meta WHERE key='format_version'");
  if (!stmt) return stmt.error();
  sqlite3_stmt* s = stmt.value().get();
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) return sql::error_from(db, rc);
  auto version = sql::column_int(s, 0);
  if (!version) return version.error();
  if (version.value() >= 2) return ProjectError{ProjectErrorKind::NewerFormat, {}, version.value()};
  return std::nullopt;
}

Result<std::int64_t> count(sqlite3* db, const char* sql_text) {
  auto stmt = sql::prepare(db, sql_text);
  if (!stmt) return stmt.error();
  const int rc = sqlite3_step(stmt.value().get());
  if (rc != SQLITE_ROW) return sql::error_from(db, rc);
  return sql::column_int(stmt.value().get(), 0);
}

Status insert_meta(sqlite3* db, std::string_view key, std::string_view value) {
  auto stmt = sql::prepare(db, "INSERT INTO meta(key,value) VALUES(?1,?2)");
  if (!stmt) return stmt.error();
  sqlite3_stmt* s = stmt.value().get();
  sql::bind_text(s, 1, key);
  sql::bind_text(s, 2, value);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) return sql::error_from(db, rc);
  return std::nullopt;
}

}  // namespace

Status configure_connection(sqlite3* db) {
  int rc = sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  if (rc != SQLITE_OK) return sql::error_from(db, rc);
  {
    auto stmt = sql::prepare(db, "PRAGMA journal_mode=DELETE");
    if (!stmt) return stmt.error();
    rc = sqlite3_step(stmt.value().get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return sql::error_from(db, rc);
    // The one result row (the mode's name) is read and ignored.
  }
  return sql::exec(db, "PRAGMA synchronous=FULL;");
}

Result<Project> open_project(const std::string& path, bool untitled) {
  if (!is_regular_file(path)) return ProjectError{ProjectErrorKind::NotFound, path};
  // The name must not be read as a URI, but this SQLite may be built with
  // URI names on for every open (Debian's is: SQLITE_USE_URI). Only a
  // relative name can begin with "file:"; "./" in front names the same file.
  const std::string name = path.rfind("file:", 0) == 0 ? "./" + path : path;
  auto db = sql::open(name, kOpenExisting);
  if (!db) return db.error();
  sqlite3* raw = db.value().get();
  // A file another connection is writing waits as every statement does,
  // instead of failing its checks at once.
  sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
  if (auto e = harden(raw)) return *e;
  {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(BUSY_TIMEOUT_MS + OPEN_CHECK_LIMIT_MS);
    sqlite3_progress_handler(raw, 1000, past_deadline, &deadline);
    Status checked = check_schema(raw);
    if (!checked) checked = check_format(raw);
    if (!checked) checked = check_format_version(raw);
    sqlite3_progress_handler(raw, 0, nullptr, nullptr);
    if (checked) {
      if ((checked->sqlite_code & 0xFF) == SQLITE_INTERRUPT) return not_project();
      return *checked;
    }
  }
  if (auto e = configure_connection(raw)) return *e;
  if (auto e = sql::exec(raw, kTableBatch)) return *e;
  return Project{path, std::make_unique<Connection>(db.take()), untitled, InUse::shared(path)};
}

bool is_busy(const ProjectError& error) {
  return error.kind == ProjectErrorKind::Database && busy_code(error.sqlite_code);
}

Result<Project> create_project(const std::string& path) {
  if (auto e = create_parent(path)) return *e;
  auto db = sql::open(path, kOpenCreate);
  if (!db) return db.error();
  sqlite3* raw = db.value().get();
  if (auto e = harden(raw)) return *e;
  if (auto e = configure_connection(raw)) return *e;
  auto tables = count(raw, "SELECT count(*) FROM sqlite_master WHERE type='table'");
  if (!tables) return tables.error();
  if (tables.value() >= 1) return ProjectError{ProjectErrorKind::DestinationOccupied, {}};
  if (auto e = sql::exec(raw, kTableBatch)) return *e;
  const std::string pragmas = "PRAGMA application_id=" + std::to_string(APPLICATION_ID) +
                              "; PRAGMA user_version=" + std::to_string(USER_VERSION) + ";";
  if (auto e = sql::exec(raw, pragmas.c_str())) return *e;
  const std::string now = std::to_string(now_ms());
  const std::pair<const char*, std::string> rows[] = {
      {"format", FORMAT_ID},
      {"format_version", std::to_string(FORMAT_VERSION)},
      {"created", now},
      {"updated", now},
      {"app_version", APP_VERSION},
      {"title", ""},
  };
  for (const auto& [key, value] : rows)
    if (auto e = insert_meta(raw, key, value)) return *e;
  return Project{path, std::make_unique<Connection>(db.take()), true, InUse::shared(path)};
}

Result<std::optional<std::string>> meta_text(sqlite3* db, const char* key) {
  auto stmt = sql::prepare(db, "SELECT value FROM meta WHERE key=?1");
  if (!stmt) return stmt.error();
  sqlite3_stmt* s = stmt.value().get();
  sql::bind_text(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return std::optional<std::string>();
  if (rc != SQLITE_ROW) return sql::error_from(db, rc);
  auto text = sql::column_text(s, 0);
  if (!text) return text.error();
  return std::optional<std::string>(text.take());
}

std::int64_t parse_meta_int(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return 0;  // empty, or a lone sign
  // Accumulate as a negative number so that the minimum fits.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return 0;
    const int digit = c - '0';
    if (value < (kMin + digit) / 10) return 0;
    value = value * 10 - digit;
  }
  if (negative) return value;
  if (value == kMin) return 0;
  return -value;
}

Result<std::int64_t> meta_int(sqlite3* db, const char* key) {
  auto text = meta_text(db, key);
  if (!text) return text.error();
  if (!text.value()) return std::int64_t{0};
  return parse_meta_int(*text.value());
}

Result<ProjectInfo> read_info(Project& project) {
  sqlite3* db = project.conn->db();
  ProjectInfo info;
  auto entries = count(db, "SELECT count(*) FROM kv");
  if (!entries) return entries.error();
  info.entries = entries.value();
  info.path = project.path;
  auto title = meta_text(db, "title");
  if (!title) return title.error();
  info.title = title.value().value_or("");
  auto created = meta_int(db, "created");
  if (!created) return created.error();
  info.created = created.value();
  auto updated = meta_int(db, "updated");
  if (!updated) return updated.error();
  info.updated = updated.value();
  auto app_version = meta_text(db, "app_version");
  if (!app_version) return app_version.error();
  info.app_version = app_version.value().value_or("");
  info.untitled = project.untitled;
  return info;
}

Status touch_updated(sqlite3* db) {
  auto stmt = sql::prepare(db, "UPDATE meta SET value=?1 WHERE key='updated'");
  if (!stmt) return stmt.error();
  const std::string now = std::to_string(now_ms());
  sql::bind_text(stmt.value().get(), 1, now);
  const int rc = sqlite3_step(stmt.value().get());
  if (rc != SQLITE_DONE) return sql::error_from(db, rc);
  return std::nullopt;
}

std::string save_as_temp_path(const std::string& target) {
  return with_extension(target, "taksora-tmp");
}

Result<Project> save_project_as(Project& current, const std::string& target) {
  if (same_file(current.path, target)) return open_project(target, false);
  if (auto e = create_parent(target)) return *e;
  const std::string temp = save_as_temp_path(target);
  delete_file(temp);  // a stale sibling of an earlier failed attempt; failure ignored
  // A copy that failed (a full disk, a refused write) leaves neither the
  // temporary file nor its journal behind to stand in the next one's way.
  const auto failed = [&temp](ProjectError error) -> Result<Project> {
    delete_file(temp);
    delete_file(temp + "-journal");
    return error;
  };
  {
    auto dst = sql::open(temp, kOpenCreate);
    if (!dst) return failed(dst.error());
    Status failure;
    {
      sqlite3* dst_db = dst.value().get();
      sqlite3* src_db = current.conn->db();
      sql::BackupPtr backup(sqlite3_backup_init(dst_db, "main", src_db, "main"));
      if (!backup) {
        failure = sql::error_from(dst_db, sqlite3_extended_errcode(dst_db));
      } else {
        for (;;) {
          const int rc = sqlite3_backup_step(backup.get(), BACKUP_PAGES_PER_STEP);
          if (rc == SQLITE_DONE) break;
          if (rc == SQLITE_OK) continue;
          const int primary = rc & 0xFF;
          if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            failure = sql::database_error(sqlite3_errstr(rc));
          } else {
            failure = sql::error_from(dst_db, rc);
          }
          break;
        }
      }
      // The backup is finished here.
    }
    dst.value().reset();  // the temporary connection is closed before its files go
    if (failure) return failed(*failure);
  }
  std::error_code ec;
  fs::rename(fs::path(temp), fs::path(target), ec);
  if (ec) return failed(ProjectError{ProjectErrorKind::Io, system_message(ec.value())});
  return open_project(target, false);
}

}  // namespace tj
