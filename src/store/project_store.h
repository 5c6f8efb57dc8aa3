// The project file store: file format, connection settings,
// open and create checks, the summary record and the Save As copy.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "store/in_use.h"
#include "store/result.h"
#include "store/sqlite_handle.h"
#include "store/statement_cache.h"
#include "store/version.h"

namespace tj {

inline constexpr const char* FORMAT_ID = "taksora-jt-project";
inline constexpr const char* SIBLING_FORMAT_ID = "taksora-project";
inline constexpr std::int64_t FORMAT_VERSION = 1;
inline constexpr std::int64_t APPLICATION_ID = 0x544B4A54;  // "TKJT" = 1414220372
inline constexpr std::int64_t USER_VERSION = 1;
inline constexpr int BUSY_TIMEOUT_MS = 3000;
inline constexpr int BACKUP_PAGES_PER_STEP = 100;
// The checks of an open run at most this long: a crafted file (a view or a
// recursive query in place of a table) cannot hold the host.
inline constexpr int OPEN_CHECK_LIMIT_MS = 2000;

// One open, configured SQLite connection with its statement cache. The cache
// is finalised before the connection closes.
class Connection {
 public:
  explicit Connection(sql::DbPtr db) : db_(std::move(db)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { cache_.clear(); }

  sqlite3* db() const { return db_.get(); }
  StatementCache& cache() { return cache_; }
  Result<CachedStatement> cached(std::string_view sql) { return cache_.take(db_.get(), sql); }

 private:
  sql::DbPtr db_;  // destroyed after cache_ (declared first)
  StatementCache cache_;
};

// The open project. Releasing it (destroying it) finalises its cached
// statements and closes its connection.
struct Project {
  std::string path;                  // as the caller gave it
  std::unique_ptr<Connection> conn;  // never null in a Project handed out
  bool untitled = false;
  InUse in_use;  // tells other hosts' recovery scans the file is open here
};

struct ProjectInfo {
  std::string path;
  std::string title;
  bool untitled = false;
  std::int64_t created = 0;
  std::int64_t updated = 0;
  std::string app_version;
  std::int64_t entries = 0;
};

Status configure_connection(sqlite3* db);
// Opens an existing project file. It is opened defensively (no schema
// functions run, no writable schema) and refused as NotProject unless its
// tables are ordinary tables and it holds no views or triggers.
Result<Project> open_project(const std::string& path, bool untitled);
// Whether an error means another connection holds the file (busy, locked).
bool is_busy(const ProjectError& error);
Result<Project> create_project(const std::string& path);
Result<ProjectInfo> read_info(Project& project);
Result<std::optional<std::string>> meta_text(sqlite3* db, const char* key);
Result<std::int64_t> meta_int(sqlite3* db, const char* key);
// meta_int's reading rule on its own: optional sign, digits only, 64-bit range;
// anything else 0.
std::int64_t parse_meta_int(std::string_view text);
Status touch_updated(sqlite3* db);
Result<Project> save_project_as(Project& current, const std::string& target);

// The temporary sibling of a Save As target ("taksora-tmp" extension).
std::string save_as_temp_path(const std::string& target);

}  // namespace tj
