// file format, connection settings, open and create checks,
// meta_int, read_info.
#include <gtest/gtest.h>

#include "store/fs_util.h"
#include "store/project_store.h"
#include "test_support.h"

namespace tj {
namespace {

using test::Db;
using test::TempDir;

// The refusal texts are compared whole with project_error_text, not by prefix, so a change of
// wording in the store has to be repeated here and in the table below.
const char* kNotProject = "File ini bukan file proyek Taksora Jalantara (.taksorajt).";
const char* kSibling =
    "File ini adalah proyek Taksora Gedungara (.taksora). Database AHSP-nya berbeda, jadi tidak "
    "bisa "
    "dibuka di Taksora Jalantara. Buka dengan aplikasi Taksora Gedungara.";

// One kind of file on disk and what open_project must say about it.
struct OpenCase {
  // Becomes the suffix of the generated test name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there, with no spaces or dashes.
  const char* name;
  // Prepares the file at `path` (may leave it absent or make a folder).
  void (*make)(const std::string& path);
  // When true, the test stops after checking path and untitled, so kind and text stay unused and
  // the good rows leave them empty.
  bool opens;
  // Dereferenced without a check once a case is refused, so a row with opens=false must set it.
  std::optional<ProjectErrorKind> kind;
  const char* text;  // expected error text; "{path}" stands for the path
};

// Builds a good project that differs in one meta row, so a refusal can only come from that row. A
// null value drops the row. A key that good_meta lacks is not added: the file would stay good and
// the case would test nothing.
void meta_with(const std::string& path, const char* key, const char* value) {
  auto meta = test::good_meta();
  if (value == nullptr) {
    std::erase_if(meta, [&](auto& kv) { return kv.first == key; });
  } else {
    for (auto& [k, v] : meta)
      if (k == key) v = value;
  }
  test::make_db(path, meta);
}

// Lambdas here must capture nothing, since make is a plain function pointer. The version rows mark
// the limit: "2" and "17" are refused, and two different numbers show that the message takes its
// number from the file, while "abc", "0" and a missing row all open.
const OpenCase kOpenCases[] = {
    {"Good", [](const std::string& p) { test::make_db(p, test::good_meta()); }, true, {}, ""},
    {"SiblingEdition", [](const std::string& p) { meta_with(p, "format", "taksora-project"); },
     false, ProjectErrorKind::SiblingEdition, kSibling},
    {"OtherFormat", [](const std::string& p) { meta_with(p, "format", "lain"); }, false,
     ProjectErrorKind::NotProject, kNotProject},
    {"NoFormatRow", [](const std::string& p) { meta_with(p, "format", nullptr); }, false,
     ProjectErrorKind::NotProject, kNotProject},
    {"FormatNotText",
     [](const std::string& p) {
       // The empty list leaves no format row, so the one inserted next is the only one. It is
       // written with plain SQL because meta_with passes strings only, and here the literal is a
       // number.
       test::make_db(p, {});
       Db(p).exec("INSERT INTO meta VALUES('format', 7)");
     },
     false, ProjectErrorKind::NotProject, kNotProject},
    {"NoMetaTable", [](const std::string& p) { Db(p).exec("CREATE TABLE x(a)"); }, false,
     ProjectErrorKind::NotProject, kNotProject},
    {"NewerFormat2", [](const std::string& p) { meta_with(p, "format_version", "2"); }, false,
     ProjectErrorKind::NewerFormat,
     "File proyek dibuat dengan versi aplikasi yang lebih baru (format 2). Perbarui aplikasi "
     "Taksora Jalantara."},
    {"NewerFormat17", [](const std::string& p) { meta_with(p, "format_version", "17"); }, false,
     ProjectErrorKind::NewerFormat,
     "File proyek dibuat dengan versi aplikasi yang lebih baru (format 17). Perbarui aplikasi "
     "Taksora Jalantara."},
    {"VersionAbcCastsToZero",
     [](const std::string& p) { meta_with(p, "format_version", "abc"); },
     true,
     {},
     ""},
    {"VersionMissing",
     [](const std::string& p) { meta_with(p, "format_version", nullptr); },
     true,
     {},
     ""},
    {"VersionZero",
     [](const std::string& p) { meta_with(p, "format_version", "0"); },
     true,
     {},
     ""},
    {"ZeroByteFile", [](const std::string& p) { test::write_text(p, ""); }, false,
     ProjectErrorKind::NotProject, kNotProject},
    {"TextFile",
     [](const std::string& p) {
       test::write_text(p, "{\"versi\":1,\"proyek\":\"RAB jalan lama\"}\n");
     },
     false, ProjectErrorKind::NotProject, kNotProject},
    {"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false,
     ProjectErrorKind::NotFound, "File tidak ditemukan: {path}"},
    {"Missing", [](const std::string&) {}, false, ProjectErrorKind::NotFound,
     "File tidak ditemukan: {path}"},
};

class OpenChecks : public ::testing::TestWithParam<OpenCase> {};

// Each case gets its own folder, prepares the file, opens it and then follows one of two branches:
// an opened project must keep the path as given, a refused one must give the exact kind and text.
TEST_P(OpenChecks, DecideWhetherAFileOpens) {
  const OpenCase& c = GetParam();
  TempDir dir;
  // A path with a redundant "./" shows that NotFound repeats it exactly.
  const std::string path = dir.str() + "/./proyek uji.taksorajt";
  c.make(path);
  auto opened = open_project(path, false);
  // Has to be an ASSERT: the lines below call value() or error() according to c.opens, which is
  // only valid when the result agrees with it.
  ASSERT_EQ(opened.ok(), c.opens) << (opened.ok() ? "" : project_error_text(opened.error()));
  if (c.opens) {
    EXPECT_EQ(opened.value().path, path);
    EXPECT_FALSE(opened.value().untitled);
    return;
  }
  EXPECT_EQ(opened.error().kind, *c.kind);
  std::string text = c.text;
  // 6 is the length of "{path}". The path is put in with its "./" kept, so a store that normalised
  // the path in its message would fail the comparison.
  if (auto at = text.find("{path}"); at != std::string::npos) text.replace(at, 6, path);
  EXPECT_EQ(project_error_text(opened.error()), text);
}

INSTANTIATE_TEST_SUITE_P(Store, OpenChecks, ::testing::ValuesIn(kOpenCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StoreCreate, WritesTheFormat) {
  TempDir dir;
  const std::string path = dir.str("a/b/proyek-1.taksorajt");  // the folder tree is created
  auto created = create_project(path);
  ASSERT_TRUE(created.ok()) << project_error_text(created.error());
  EXPECT_TRUE(created.value().untitled);
  EXPECT_EQ(created.value().path, path);
  {
    // A second connection reads what has reached the file, not what the creating connection holds
    // in memory. The block ends it before the file is reopened below.
    Db db(path);
    EXPECT_EQ(db.one("PRAGMA application_id"), "1414220372");
    EXPECT_EQ(db.one("PRAGMA user_version"), "1");
    // Ordering by rowid gives the order of insertion, so the loop also fixes the order in which
    // the six rows are written.
    auto meta = db.rows("SELECT key, value, typeof(value) FROM meta ORDER BY rowid");
    ASSERT_EQ(meta.size(), 6u);
    const char* keys[] = {"format", "format_version", "created", "updated", "app_version", "title"};
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(meta[i][0], keys[i]);
      // Numbers are stored as text as well: format_version and both times must not turn into
      // integers.
      EXPECT_EQ(meta[i][2], "text");
    }
    EXPECT_EQ(meta[0][1], "taksora-jt-project");
    EXPECT_EQ(meta[1][1], "1");
    EXPECT_EQ(meta[2][1], meta[3][1]);
    EXPECT_EQ(meta[4][1], "2.1.0");
    EXPECT_EQ(meta[5][1], "");
    // One minute of tolerance, in milliseconds, covers a slow machine yet still catches a time
    // written in seconds.
    EXPECT_NEAR(std::stod(meta[2][1]), static_cast<double>(now_ms()), 60000.0);
    // Exactly three tables, no index beyond the primary keys, no trigger.
    EXPECT_EQ(db.one("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE "
                     "type='table' "
                     "ORDER BY name)"),
              "blobs,kv,meta");
    EXPECT_EQ(db.one("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger','view')"), "0");
    // SQLite keeps its automatic primary key indexes in sqlite_master with a NULL sql, so this
    // filter counts only indexes made by CREATE INDEX.
    EXPECT_EQ(db.one("SELECT count(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"),
              "0");
    EXPECT_NE(db.one("SELECT sql FROM sqlite_master WHERE name='kv'").find("WITHOUT ROWID"),
              std::string::npos);
    EXPECT_EQ(db.one("SELECT sql FROM sqlite_master WHERE name='blobs'").find("WITHOUT ROWID"),
              std::string::npos);
    // Each column reads name:type:notnull:pk, where pk is the position in the primary key counted
    // from 1, or 0 outside it. So "key:TEXT:1:2" is a NOT NULL text column, second in the key. The
    // name notnull is quoted because it is also an SQL keyword.
    EXPECT_EQ(
        db.one(
            "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ',') FROM "
            "pragma_table_info('kv')"),
        "ns:TEXT:1:1,key:TEXT:1:2,value:TEXT:1:0,updated:INTEGER:1:0");
    EXPECT_EQ(
        db.one(
            "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ',') FROM "
            "pragma_table_info('blobs')"),
        "ns:TEXT:1:1,key:TEXT:1:2,data:BLOB:1:0,updated:INTEGER:1:0");
    // The key column shows notnull 0 although it is the primary key: SQLite does not imply NOT
    // NULL for a text primary key in a rowid table.
    EXPECT_EQ(
        db.one(
            "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ',') FROM "
            "pragma_table_info('meta')"),
        "key:TEXT:0:1,value:TEXT:1:0");
  }
  // The new file opens.
  auto reopened = open_project(path, true);
  ASSERT_TRUE(reopened.ok());
}

TEST(StoreCreate, ConfiguresTheConnection) {
  TempDir dir;
  auto created = create_project(dir.str("p.taksorajt"));
  ASSERT_TRUE(created.ok());
  // The settings are asked of the project's own connection, since synchronous belongs to a
  // connection and a second one would report its own value. The handle is borrowed and valid only
  // while created lives.
  sqlite3* db = created.value().conn->db();
  // Only for statements that give a row with a non-null first column: no result code is checked,
  // and a std::string cannot be built from a null pointer.
  auto one = [&](const char* sql_text) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql_text, -1, &s, nullptr);
    sqlite3_step(s);
    // Copied before the finalize, which frees the text that SQLite returned.
    std::string v = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return v;
  };
  EXPECT_EQ(one("PRAGMA journal_mode"), "delete");
  EXPECT_EQ(one("PRAGMA synchronous"), "2");  // FULL
  // The busy timeout is 3000 ms: sqlite3_busy_timeout reports nothing back,
  // so check it through the behaviour in commands_data_test (locked file).
}

TEST(StoreCreate, RefusesAnOccupiedDestination) {
  TempDir dir;
  const std::string path = dir.str("p.taksorajt");
  {
    auto first = create_project(path);
    ASSERT_TRUE(first.ok());
    // A row of user data makes the file differ from a fresh project, so the count at the end would
    // reveal that it had been replaced.
    test::Db(path).exec("INSERT INTO kv VALUES('bim','d','{}',1)");
  }
  // The snapshot includes the created and updated times, so even a refused attempt that only
  // touched the file would show.
  const std::string before =
      test::Db(path).one("SELECT group_concat(key||'='||value, ';') FROM meta");
  auto second = create_project(path);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error().kind, ProjectErrorKind::DestinationOccupied);
  EXPECT_EQ(project_error_text(second.error()), "Lokasi tujuan sudah berisi data lain.");
  test::Db db(path);
  EXPECT_EQ(db.one("SELECT group_concat(key||'='||value, ';') FROM meta"), before);
  EXPECT_EQ(db.one("SELECT count(*) FROM kv"), "1");
}

TEST(StoreCreate, FolderThatCannotBeCreatedIsIo) {
  TempDir dir;
  // A regular file stands where the path needs a folder, so "file/sub" cannot be made.
  test::write_text(dir.str("file"), "x");
  auto created = create_project(dir.str("file/sub/p.taksorajt"));
  ASSERT_FALSE(created.ok());
  EXPECT_EQ(created.error().kind, ProjectErrorKind::Io);
  // Only the start is compared, because the rest carries details of the failure. rfind with
  // position 0 means "begins with".
  EXPECT_EQ(project_error_text(created.error()).rfind("Gagal mengakses file: ", 0), 0u);
}

TEST(StoreOpen, AddsAMissingBlobsTable) {
  TempDir dir;
  const std::string path = dir.str("lama.taksorajt");
  test::make_db(path, test::good_meta(), /*with_kv=*/true, /*with_blobs=*/false);
  auto opened = open_project(path, false);
  ASSERT_TRUE(opened.ok());
  // Looked up over a separate connection while the project is still open, so the added table must
  // already be committed.
  EXPECT_EQ(Db(path).one("SELECT count(*) FROM sqlite_master WHERE name='blobs'"), "1");
}

TEST(StoreOpen, AddsMissingKvTableToo) {
  TempDir dir;
  const std::string path = dir.str("lama.taksorajt");
  test::make_db(path, test::good_meta(), /*with_kv=*/false, /*with_blobs=*/false);
  auto opened = open_project(path, false);
  ASSERT_TRUE(opened.ok());
  // The summary counts the rows of kv, so a result of 0 instead of an error shows that the table
  // now exists and is empty.
  auto info = read_info(opened.value());
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info.value().entries, 0);
}

TEST(StoreOpen, NameIsNotReadAsAUri) {
  // This SQLite reads every name as a URI when it begins with "file:" (built
  // with SQLITE_USE_URI); an existing project named like that must open.
  TempDir dir;
  // The name must begin with "file:", which a path with a folder in front would not, so the test
  // works from inside the temporary folder.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  test::make_db("./file:uji.taksorajt",
                test::good_meta());  // "./": the helper must not read a URI either
  auto opened = open_project("file:uji.taksorajt", false);
  // Restored before the first ASSERT, which leaves the function on failure and would otherwise
  // keep later tests in the temporary folder.
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(opened.ok()) << project_error_text(opened.error());
  EXPECT_EQ(opened.value().path, "file:uji.taksorajt");
  EXPECT_EQ(read_info(opened.value()).value().title, "Jalan A");
}

TEST(StoreOpen, ApplicationIdIsNotChecked) {
  TempDir dir;
  const std::string path = dir.str("x.taksorajt");
  test::make_db(path, test::good_meta());
  // Both differ from what create_project writes. A user_version of 9 is not taken for a newer
  // format; that is decided by format_version in meta.
  Db(path).exec("PRAGMA application_id=42; PRAGMA user_version=9");
  EXPECT_TRUE(open_project(path, false).ok());
}

struct MetaIntCase {
  const char* text;
  std::int64_t value;
};

class MetaInt : public ::testing::TestWithParam<MetaIntCase> {};

TEST_P(MetaInt, ReadsSignedDecimalOnly) {
  EXPECT_EQ(parse_meta_int(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Accepted is an optional sign followed by digits up to the end; leading zeros are fine, spaces
// are not. Anything else gives 0, so a caller cannot tell "0" from bad text. Values beyond 64 bits
// also give 0 and are not clamped: 9223372036854775807 is kept, one more becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Store, MetaInt,
    ::testing::Values(
        MetaIntCase{"+5", 5}, MetaIntCase{"-5", -5}, MetaIntCase{"0", 0},
        MetaIntCase{"1700000000000", 1700000000000}, MetaIntCase{"007", 7}, MetaIntCase{"12a", 0},
        MetaIntCase{" 7", 0}, MetaIntCase{"7 ", 0}, MetaIntCase{"", 0}, MetaIntCase{"+", 0},
        MetaIntCase{"-", 0}, MetaIntCase{"1.5", 0}, MetaIntCase{"9223372036854775807", INT64_MAX},
        MetaIntCase{"9223372036854775808", 0}, MetaIntCase{"-9223372036854775808", INT64_MIN},
        MetaIntCase{"-9223372036854775809", 0}, MetaIntCase{"99999999999999999999999", 0}));

TEST(StoreInfo, ReadsTheSummary) {
  TempDir dir;
  const std::string path = dir.str("x.taksorajt");
  auto meta = test::good_meta();
  // Goes by position: good_meta must keep app_version as its fifth pair, or another row would be
  // dropped.
  meta.erase(meta.begin() + 4);  // no app_version row
  test::make_db(path, meta);
  // Both kv rows share a namespace, so entries = 2 shows that rows are counted, not namespaces.
  // '+12' must read as 12 and the words as 0, without failing the whole summary.
  Db(path).exec(
      "INSERT INTO kv VALUES('a','1','x',1),('a','2','y',1); UPDATE meta SET value='+12' WHERE "
      "key='created'; UPDATE meta SET value='bukan angka' WHERE key='updated'");
  // The second argument is the untitled flag, which must come back in the summary below.
  auto opened = open_project(path, true);
  ASSERT_TRUE(opened.ok());
  auto info = read_info(opened.value());
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info.value().path, path);
  EXPECT_EQ(info.value().title, "Jalan A");
  EXPECT_TRUE(info.value().untitled);
  EXPECT_EQ(info.value().created, 12);
  EXPECT_EQ(info.value().updated, 0);
  EXPECT_EQ(info.value().app_version, "");
  EXPECT_EQ(info.value().entries, 2);
}

TEST(StoreInfo, TouchUpdatedMovesOnlyUpdated) {
  TempDir dir;
  auto created = create_project(dir.str("p.taksorajt"));
  ASSERT_TRUE(created.ok());
  sqlite3* db = created.value().conn->db();
  // Sets both times to a value far from the present, so a row that moves and a row that stays are
  // easy to tell apart. sql::exec and touch_updated return something false on success, hence
  // ASSERT_FALSE.
  ASSERT_FALSE(sql::exec(db, "UPDATE meta SET value='5' WHERE key IN ('created','updated')"));
  ASSERT_FALSE(touch_updated(db));
  auto info = read_info(created.value());
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info.value().created, 5);
  EXPECT_NEAR(static_cast<double>(info.value().updated), static_cast<double>(now_ms()), 60000.0);
}

// The bounds also catch a wrong unit: present time in seconds is about a thousand times too small
// for the lower one, and in microseconds far above the upper one.
TEST(StoreTime, NowMsIsUnixMilliseconds) {
  const std::int64_t t = now_ms();
  EXPECT_GT(t, 1600000000000);  // after 2020
  EXPECT_LT(t, 4102444800000);  // before 2100
}

}  // namespace
}  // namespace tj
