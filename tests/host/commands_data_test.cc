// project data commands through invoke_handler.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "store/fs_util.h"
#include "test_support.h"

namespace tj {
namespace {

using test::Db;
using test::Host;
using test::J;
namespace fs = std::filesystem;

const char* kNoProject = "Belum ada file proyek yang dibuka.";

// Takes the file path out of a project reply. The tests open that file a second time through Db,
// to inspect or alter rows beside the host's own connection.
std::string path_of(const nlohmann::json& info) { return info["path"].get<std::string>(); }

// The namespaces of project_entries' reply, in order, with their keys.
std::vector<std::string> listed(const nlohmann::json& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows)
    out.push_back(r["ns"].get<std::string>() + "/" + r["key"].get<std::string>());
  return out;
}

// The name is kept apart from the prefix because gtest accepts only letters, digits and
// underscores in a test name, while prefixes here hold dots, "%" and "é".
struct PrefixCase {
  const char* name;
  const char* prefix;
  std::vector<std::string> expected;
};

class PrefixRule : public ::testing::TestWithParam<PrefixCase> {
 protected:
  // The rows go in unsorted, so an ordered reply cannot come from insertion order. Several
  // namespaces are near misses of "legacy": "legacyx", "legacy-old", "legacy/" and "leg" are
  // neither the namespace nor its children.
  void SetUp() override {
    host_.new_project();
    host_.put(J(R"([
      ["legacyx","a","1"], ["legacy-old","a","1"], ["legacy.ls","rab-jt-v1","1"], ["legacy","b","1"],
      ["legacy.idb.ver","1","1"], ["legacy.idb.foto","f","1"], ["legacy","a","1"], ["leg","a","1"],
      ["legacy.ls","rab-jt-plist","1"], ["bim","d","1"], ["bim.sub","x","1"], ["a%","k","1"], ["ab","k","1"],
      ["a_","k","1"], ["é","k","1"], ["é.x","k","1"], ["éa","k","1"], ["legacy/","k","1"], ["legacy.","k","1"]
    ])"));
  }
  Host host_;
};

// A prefix selects the namespace equal to it and those that continue it with a dot. For "legacy"
// that takes in "legacy.ls" and even "legacy.", but not "legacy/" or "legacyx"; the empty prefix
// selects every row.
TEST_P(PrefixRule, SelectsTheNamespaceAndItsChildrenOrdered) {
  const auto& c = GetParam();
  EXPECT_EQ(listed(host_.entries(c.prefix)), c.expected);
}

// Order is by the bytes of the namespace, then of the key. In the "Empty" case "legacy-old" comes
// before "legacy." and "legacy/" after "legacy.ls", as "-", "." and "/" are 0x2D, 0x2E and 0x2F.
// "%" and "_" are wildcards in SQL's LIKE, so "a%" returning "ab" would mean that the prefix was
// used as a pattern.
INSTANTIATE_TEST_SUITE_P(
    Data, PrefixRule,
    ::testing::Values(
        PrefixCase{"Legacy",
                   "legacy",
                   {"legacy/a", "legacy/b", "legacy./k", "legacy.idb.foto/f", "legacy.idb.ver/1",
                    "legacy.ls/rab-jt-plist", "legacy.ls/rab-jt-v1"}},
        PrefixCase{"LegacyIdb", "legacy.idb", {"legacy.idb.foto/f", "legacy.idb.ver/1"}},
        PrefixCase{"Leaf", "legacy.ls", {"legacy.ls/rab-jt-plist", "legacy.ls/rab-jt-v1"}},
        PrefixCase{"NoPartialWord", "leg", {"leg/a"}},
        PrefixCase{"Bim", "bim", {"bim/d", "bim.sub/x"}},
        PrefixCase{"PercentIsNoPattern", "a%", {"a%/k"}},
        PrefixCase{"UnderscoreIsNoPattern", "a_", {"a_/k"}},
        PrefixCase{"NonAscii", "é", {"é/k", "é.x/k"}}, PrefixCase{"Nothing", "tidak-ada", {}},
        PrefixCase{"Empty",
                   "",
                   {"a%/k", "a_/k", "ab/k", "bim/d", "bim.sub/x", "leg/a", "legacy/a", "legacy/b",
                    "legacy-old/a", "legacy./k", "legacy.idb.foto/f", "legacy.idb.ver/1",
                    "legacy.ls/rab-jt-plist", "legacy.ls/rab-jt-v1", "legacy//k", "legacyx/a",
                    "é/k", "é.x/k", "éa/k"}}),
    [](const auto& p) { return std::string(p.param.name); });

// "B" (0x42) sorts before "a" (0x61), "a" before the longer "a0", and "é", whose first UTF-8 byte
// is 0xC3, after all ASCII. A locale's or a case-blind order would give another list.
TEST(Data, EntriesAreOrderedByteWise) {
  Host host;
  host.new_project();
  host.put(J(R"([["n","b","1"],["n","é","1"],["n","B","1"],["n","a","1"],["n","a0","1"]])"));
  EXPECT_EQ(listed(host.entries("n")),
            (std::vector<std::string>{"n/B", "n/a", "n/a0", "n/b", "n/é"}));
}

// The check for an open project comes first: even an empty put, which would otherwise do nothing,
// gets the error. The blob call carries valid headers, so its error cannot come from them.
TEST(Data, CommandsNeedAnOpenProject) {
  Host host;
  EXPECT_COMMAND_ERROR(host.call("project_entries", R"({"prefix":""})"), kNoProject);
  EXPECT_COMMAND_ERROR(host.call("project_put", R"({"entries":[]})"), kNoProject);
  EXPECT_COMMAND_ERROR(host.call("project_put", R"({"entries":[["a","b","c"]]})"), kNoProject);
  EXPECT_COMMAND_ERROR(host.call("project_replace_ns", R"({"ns":"a","entries":[]})"), kNoProject);
  EXPECT_COMMAND_ERROR(host.call("project_set_title", R"({"title":"x"})"), kNoProject);
  EXPECT_COMMAND_ERROR(host.call("project_get_blob", R"({"ns":"bim","key":"ifc"})"), kNoProject);
  EXPECT_COMMAND_ERROR(host.raw("project_put_blob", "x", {{"x-ns", "bim"}, {"x-key", "ifc"}}),
                       kNoProject);
}

TEST(Data, PutWritesBothFormsAndDeletes) {
  Host host;
  host.new_project();
  host.put(J(
      R"([{"ns":"a","key":"1","value":"satu"}, ["a","2","dua"], ["a","3","tiga"], ["a","4","empat"]])"));
  // A null value deletes in either form, and an object without "value" counts as null. Key "5" was
  // never written, so deleting an absent row must pass without error; just key "1" is left.
  host.put(J(
      R"([["a","2",null], {"ns":"a","key":"3"}, {"ns":"a","key":"4","value":null}, ["a","5",null]])"));
  EXPECT_EQ(host.entries("a"), J(R"([{"ns":"a","key":"1","value":"satu"}])"));
}

// Entries take effect in list order within one call: "gone" is written and then deleted, "back" is
// deleted and then written, and the second value of "k" replaces the first.
TEST(Data, LastOccurrenceWins) {
  Host host;
  host.new_project();
  host.put(J(
      R"([["a","k","1"],["a","k","2"],["a","gone","x"],["a","gone",null],["a","back",null],["a","back","3"]])"));
  EXPECT_EQ(host.entries("a"),
            J(R"([{"ns":"a","key":"back","value":"3"},{"ns":"a","key":"k","value":"2"}])"));
}

TEST(Data, PutStampsEveryRowOnceAndMovesUpdated) {
  Host host;
  const auto info = host.new_project();
  Db db(path_of(info));
  // Any real time stamp is far larger than 5, so this value shows later whether the command
  // touched "updated". Other tests below use the same marker.
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  const std::int64_t before = now_ms();
  host.put(J(R"([["a","1","x"],["a","2","y"],["b","3","z"]])"));
  // One distinct value over three rows in two namespaces means that the time was taken once for
  // the call and not per row.
  EXPECT_EQ(db.one("SELECT count(DISTINCT updated) FROM kv"), "1");
  const std::int64_t t = std::stoll(db.one("SELECT updated FROM kv LIMIT 1"));
  EXPECT_GE(t, before);
  // The project's own time must not lie before the time of its rows.
  EXPECT_GE(std::stoll(db.one("SELECT value FROM meta WHERE key='updated'")), t);
  EXPECT_EQ(host.ok("project_info")["entries"], 3);
}

// An empty list succeeds with "null" but is no edit, so "updated" keeps its marker. Replacing a
// namespace with an empty list does count as one.
TEST(Data, EmptyPutChangesNothing) {
  Host host;
  const auto info = host.new_project();
  Db db(path_of(info));
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  EXPECT_EQ(host.call("project_put", R"({"entries":[]})").body, "null");
  EXPECT_EQ(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
}

TEST(Data, FailingEntryRollsBackTheWholeCall) {
  Host host;
  const auto info = host.new_project();
  host.put(J(R"([["a","lama","1"]])"));
  Db db(path_of(info));
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  // The trigger fails the third of four entries, when one insert and one delete have already run.
  // The rollback therefore has to remove "1" as well as bring "lama" back.
  db.exec(
      "CREATE TRIGGER boom BEFORE INSERT ON kv WHEN NEW.key='boom' BEGIN SELECT "
      "RAISE(ABORT,'meledak'); END");
  ChannelReply r =
      host.call("project_put",
                R"({"entries":[["a","1","x"],["a","lama",null],["a","boom","y"],["a","2","z"]]})");
  EXPECT_COMMAND_ERROR(r, "Gagal membaca/menulis file proyek: meledak");
  // Without the trigger the same key can be written, which the last step uses to show that no
  // transaction was left open.
  db.exec("DROP TRIGGER boom");
  EXPECT_EQ(host.entries("a"), J(R"([{"ns":"a","key":"lama","value":"1"}])"));
  EXPECT_EQ(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
  // The connection is usable afterwards.
  host.put(J(R"([["a","boom","y"]])"));
  EXPECT_EQ(host.entries("a").size(), 2u);
}

TEST(Data, FailingCommitRollsBackAfterTheBusyTimeout) {
  Host host;
  const auto info = host.new_project();
  Db reader(path_of(info));
  // The reader must not wait on locks itself, so that the time measured below belongs to the
  // host's connection alone.
  sqlite3_busy_timeout(reader.get(), 0);
  // A plain BEGIN takes no lock yet; the first SELECT does.
  reader.exec("BEGIN");
  reader.rows("SELECT count(*) FROM kv");  // holds a shared lock until COMMIT
  const auto start = std::chrono::steady_clock::now();
  // The writer can prepare its changes beside a reader, but the commit needs the file for itself,
  // so it retries until the busy timeout runs out.
  ChannelReply r = host.call("project_put", R"({"entries":[["a","1","x"],["a","2","y"]]})");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_COMMAND_ERROR(r, "Gagal membaca/menulis file proyek: database is locked");
  // The lower bound leaves 100 ms for timer slack. The upper one is twice the timeout, so a
  // command that waited it out two times would fail here.
  EXPECT_GE(waited, std::chrono::milliseconds(2900));  // BUSY_TIMEOUT_MS = 3000
  EXPECT_LT(waited, std::chrono::milliseconds(6000));
  reader.exec("COMMIT");
  // With the reader gone, neither row of the failed call is there, and the following put shows
  // that the connection works again.
  EXPECT_EQ(host.entries(), J("[]"));
  EXPECT_EQ(Db(path_of(info)).one("PRAGMA integrity_check"), "ok");
  host.put(J(R"([["a","1","x"]])"));
  EXPECT_EQ(host.entries().size(), 1u);
}

TEST(Data, ValuesRoundTripExactly) {
  Host host;
  host.new_project();
  std::string big(300000, 'x');
  // A quote at every 97th byte has to be escaped in JSON, so the large value also tests escaping
  // on the way in and out.
  for (std::size_t i = 0; i < big.size(); i += 97) big[i] = '"';
  // The lengths 12 and 16 count the bytes including the embedded NUL; without them the strings
  // would end at it and the case would test nothing.
  const nlohmann::json rows = nlohmann::json::array(
      {nlohmann::json::array({"legacy.ls", "rab-jt-v1", big}),
       nlohmann::json::array({"legacy.ls", "", ""}),
       nlohmann::json::array({"ns dengan spasi", std::string("kunci/\xc3\xa9\0nul", 12),
                              std::string("nilai\0dengan nul", 16)})});
  host.put(rows);
  const auto back = host.entries();
  ASSERT_EQ(back.size(), 3u);
  // Replies are sorted by key and the empty key comes first, so the big value, put in first, is
  // found at index 1.
  EXPECT_EQ(back[1]["value"], big);
  EXPECT_EQ(back[0]["value"], "");
  EXPECT_EQ(back[2]["key"], std::string("kunci/\xc3\xa9\0nul", 12));
  EXPECT_EQ(back[2]["value"], std::string("nilai\0dengan nul", 16));
}

// A file written by another tool may hold a value as a BLOB: read as its
// text, rewritten as text by the next write, nothing lost on the way.
TEST(Data, BlobValueReadsAsItsText) {
  Host host;
  const auto info = host.new_project();
  host.put(J(R"([["ukur","d","{\"txt\":\"0+000;-5;101;100\"}"],["kon","d","{}"]])"));
  // The cast changes the storage class and leaves the bytes alone, which gives the row the form
  // another tool might have written. The assertion after it makes sure that the column did not
  // turn it back into text.
  Db(path_of(info)).exec("UPDATE kv SET value=CAST(value AS BLOB) WHERE ns='ukur'");
  ASSERT_EQ(Db(path_of(info)).one("SELECT typeof(value) FROM kv WHERE ns='ukur'"), "blob");

  // The blob row is read in the same reply as an ordinary text row.
  const auto rows = host.entries();
  ASSERT_EQ(listed(rows), (std::vector<std::string>{"kon/d", "ukur/d"}));
  EXPECT_EQ(rows[1]["value"], "{\"txt\":\"0+000;-5;101;100\"}");

  host.put(J(R"([["ukur","d","{\"txt\":\"\"}"]])"));
  Db db(path_of(info));
  // Asks for the storage class as well as the value, since a blob with the same bytes would read
  // the same through the host.
  EXPECT_EQ(db.rows("SELECT typeof(value), value FROM kv WHERE ns='ukur'"),
            (std::vector<std::vector<std::string>>{{"text", "{\"txt\":\"\"}"}}));
}

// Bytes that are no text are refused at once in Indonesian, naming the row,
// and stay in the file as they were.
TEST(Data, BinaryValueIsRefusedAndKept) {
  Host host;
  const auto info = host.new_project();
  host.put(J(R"([["nil","d","{}"]])"));
  // The blob starts with 0x89, a byte that cannot begin a UTF-8 character, so there is no text to
  // return.
  Db(path_of(info)).exec("UPDATE kv SET value=X'89504E470D0A1AFF00' WHERE ns='nil'");
  EXPECT_COMMAND_ERROR(host.call("project_entries", R"({"prefix":"nil"})"),
                       "Gagal membaca/menulis file proyek: nilai baris nil / d bukan teks (data "
                       "biner yang bukan UTF-8); file tidak diubah.");
  // Read back as hex through a separate connection, so the check does not depend on how the host
  // converts values.
  EXPECT_EQ(Db(path_of(info)).one("SELECT hex(value) FROM kv WHERE ns='nil'"),
            "89504E470D0A1AFF00");
}

TEST(Data, PutUsesTheStatementCache) {
  Host host;
  host.new_project();
  nlohmann::json rows = nlohmann::json::array();
  // Every third value is null, which makes 1000 deletes and 2000 upserts, alternating through the
  // call.
  for (int i = 0; i < 3000; ++i)
    rows.push_back({"legacy.ls", "k" + std::to_string(i),
                    i % 3 ? nlohmann::json("v") : nlohmann::json(nullptr)});
  host.put(rows);
  StatementCache& cache = host.state.project->conn->cache();
  // The count goes up when a statement is prepared, not when it runs: 3000 entries need two
  // statements.
  EXPECT_EQ(cache.prepared_count(), 2u);  // the upsert and the delete, once each
  host.put(rows);
  host.entries("legacy");
  host.entries("legacy.ls");
  // Two different prefixes add just one statement, so the prefix is bound as a parameter and not
  // written into the SQL. The repeated put adds none.
  EXPECT_EQ(cache.prepared_count(), 3u);  // + the prefix query
  host.entries("");
  host.entries("");
  EXPECT_EQ(cache.prepared_count(), 4u);  // + its form for the empty prefix
  host.call("project_replace_ns", R"({"ns":"bim","entries":[["a","1"],["b","2"]]})");
  host.call("project_replace_ns", R"({"ns":"bim","entries":[["a","1"],["b","2"]]})");
  // The second call reuses the insert of the first; a count that grew with the calls would mean
  // that the cache was bypassed.
  EXPECT_EQ(cache.prepared_count(), 5u);  // + the namespace insert
}

// Unlike the prefix rule of project_entries, replacing does not reach children: "bim.sub" keeps
// its row, as does the longer name "bimx".
TEST(Data, ReplaceNsRewritesExactlyThatNamespace) {
  Host host;
  const auto info = host.new_project();
  host.put(J(
      R"([["bim","lama1","x"],["bim","lama2","x"],["bim.sub","anak","x"],["bimx","lain","x"],["kon","d","x"]])"));
  Db db(path_of(info));
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  EXPECT_EQ(host.call("project_replace_ns", R"({"ns":"bim","entries":[["c","1"],["d","2"]]})").body,
            "null");
  EXPECT_EQ(listed(host.entries()),
            (std::vector<std::string>{"bim/c", "bim/d", "bim.sub/anak", "bimx/lain", "kon/d"}));
  // Keys are sorted, so index 0 is "bim/c" with the value "1".
  EXPECT_EQ(host.entries("bim")[0]["value"], "1");
  EXPECT_NE(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
}

// A repeated key is an error here, while project_put lets the last occurrence win. The failure
// comes after the old rows were removed, so finding "lama" again shows that removal and inserts
// share one transaction.
TEST(Data, ReplaceNsWithARepeatedKeyFailsAndKeepsTheRows) {
  Host host;
  host.new_project();
  host.put(J(R"([["bim","lama","x"]])"));
  ChannelReply r =
      host.call("project_replace_ns", R"({"ns":"bim","entries":[["c","1"],["c","2"]]})");
  EXPECT_EQ(r.status, kCommandFailed);
  // rfind with position 0 tests the start of the text; what SQLite adds after it is left open.
  EXPECT_EQ(
      test::error_text(r).rfind("Gagal membaca/menulis file proyek: UNIQUE constraint failed", 0),
      0u)
      << test::error_text(r);
  EXPECT_EQ(host.entries("bim"), J(R"([{"ns":"bim","key":"lama","value":"x"}])"));
}

TEST(Data, ReplaceNsWithNoPairsEmptiesTheNamespaceAndMovesUpdated) {
  Host host;
  const auto info = host.new_project();
  host.put(J(R"([["kon","d","x"],["kon.x","d","x"]])"));
  Db db(path_of(info));
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  // An empty list is a real change here: it empties "kon", leaves the child "kon.x" alone and
  // moves "updated".
  host.call("project_replace_ns", R"({"ns":"kon","entries":[]})");
  EXPECT_EQ(listed(host.entries("kon")), (std::vector<std::string>{"kon.x/d"}));
  EXPECT_NE(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
}

TEST(Data, SetTitleWritesMetaButNotUpdated) {
  Host host;
  const auto info = host.new_project();
  Db db(path_of(info));
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  EXPECT_EQ(host.call("project_set_title", R"({"title":"Jalan Lingkar Utara"})").body, "null");
  EXPECT_EQ(host.ok("project_info")["title"], "Jalan Lingkar Utara");
  // A new title is not counted as an edit of the data, so the marker is still there.
  EXPECT_EQ(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
  // A file that lost its title row gets one.
  db.exec("DELETE FROM meta WHERE key='title'");
  // With the row gone an UPDATE alone would change nothing, so the command must also be able to
  // insert it.
  host.call("project_set_title", R"({"title":"Baru"})");
  EXPECT_EQ(db.one("SELECT value FROM meta WHERE key='title'"), "Baru");
}

TEST(Data, SetTitleRenamesOnlyRecentEntriesOfTheSameFile) {
  Host host;
  host.new_project();
  const std::string file = host.dir.str("proyek/Jalan.taksorajt");
  // Gives the project a path of its own; an untitled project is not in the recent list, so there
  // would be no entry to rename.
  host.ok("project_save_as", {{"path", file}});
  const std::string other = host.dir.str("proyek/Lain.taksorajt");
  test::write_text(other, "");
  // The same file under another form of its path, and another file.
  const std::string alias = host.dir.str("proyek/../proyek/Jalan.taksorajt");
  // Three entries: the open file under its alias, another file with the same old title, and the
  // open file under its plain path. The last already has the new title and lacks "exists", which
  // must not keep the list from being read.
  test::write_text(
      host.recent_path(),
      nlohmann::json::array({{{"path", alias}, {"title", "Lama"}, {"opened", 3}, {"exists", true}},
                             {{"path", other}, {"title", "Lama"}, {"opened", 2}, {"exists", true}},
                             {{"path", file}, {"title", "Jalan Baru"}, {"opened", 1}}})
          .dump());
  host.call("project_set_title", R"({"title":"Jalan Baru"})");
  const auto recent = J(test::read_text(host.recent_path()));
  EXPECT_EQ(recent[0]["title"], "Jalan Baru");
  // Only the title changes; the path stays as it was written in the list.
  EXPECT_EQ(recent[0]["path"], alias);
  EXPECT_EQ(recent[1]["title"], "Lama");
  EXPECT_EQ(recent[2]["title"], "Jalan Baru");
}

TEST(Data, SetTitleRewritesTheRecentFileOnlyOnChange) {
  Host host;
  host.new_project();  // untitled: not in the list
  fs::create_directories(host.env.config_dir);
  const std::string compact =
      R"([{"path":"/lain.taksorajt","title":"X","opened":1,"exists":true}])";
  // The text is compact while the host writes the list in a spread-out form, so even a rewrite
  // with the same data would change the bytes.
  test::write_text(host.recent_path(), compact);
  host.call("project_set_title", R"({"title":"Judul"})");
  EXPECT_EQ(test::read_text(host.recent_path()),
            compact);  // not rewritten (the written form is pretty)
}

TEST(Data, BlobsStoreReadAndDelete) {
  Host host;
  const auto info = host.new_project();
  Db db(path_of(info));
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  // 22 bytes, among them a NUL and 0xFF, which is never valid in UTF-8: handling the blob as a C
  // string or as text would damage it.
  std::string bytes("ISO-10303-21;\0\xff\x01 model", 22);
  EXPECT_EQ(host.raw("project_put_blob", bytes, {{"x-ns", "bim"}, {"x-key", "ifc"}}).body, "null");
  EXPECT_NE(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
  ChannelReply got = host.call("project_get_blob", R"({"ns":"bim","key":"ifc"})");
  EXPECT_EQ(got.status, kOk);
  EXPECT_TRUE(got.raw);
  EXPECT_EQ(got.body, bytes);
  // Replacing.
  host.raw("project_put_blob", "kedua", {{"x-ns", "bim"}, {"x-key", "ifc"}});
  EXPECT_EQ(host.call("project_get_blob", R"({"ns":"bim","key":"ifc"})").body, "kedua");
  // Still one row after the second put, so a blob is replaced under its namespace and key and not
  // added beside the old one.
  EXPECT_EQ(db.one("SELECT count(*) FROM blobs"), "1");
  // A JSON null body deletes.
  db.exec("UPDATE meta SET value='5' WHERE key='updated'");
  // Built by hand because the body has to arrive as JSON, with raw left at its default; the raw
  // helper would store the four letters of "null" as the blob.
  ChannelRequest del;
  del.name = "project_put_blob";
  del.body = "null";
  del.headers = {{"x-ns", "bim"}, {"x-key", "ifc"}};
  EXPECT_EQ(host.invoke(del)->body, "null");
  EXPECT_EQ(db.one("SELECT count(*) FROM blobs"), "0");
  EXPECT_NE(db.one("SELECT value FROM meta WHERE key='updated'"), "5");
  // A missing blob is answered with an empty raw body, not with an error.
  got = host.call("project_get_blob", R"({"ns":"bim","key":"ifc"})");
  EXPECT_TRUE(got.raw);
  EXPECT_EQ(got.body, "");
  // Deleting a missing blob is no error; any JSON body deletes.
  del.body = "{\"apa saja\":1}";
  EXPECT_EQ(host.invoke(del)->body, "null");
}

TEST(Data, EmptyBlobIsStoredAndReadsLikeNone) {
  Host host;
  const auto info = host.new_project();
  EXPECT_EQ(host.raw("project_put_blob", "", {{"x-ns", "bim"}, {"x-key", "ifc"}}).body, "null");
  Db db(path_of(info));
  // typeof tells an empty blob from NULL, which SQLite stores when it is handed a null pointer for
  // the data.
  EXPECT_EQ(
      db.one("SELECT typeof(data) || ':' || length(data) FROM blobs WHERE ns='bim' AND key='ifc'"),
      "blob:0");
  ChannelReply empty = host.call("project_get_blob", R"({"ns":"bim","key":"ifc"})");
  ChannelReply none = host.call("project_get_blob", R"({"ns":"bim","key":"tidak-ada"})");
  EXPECT_TRUE(empty.raw);
  EXPECT_TRUE(none.raw);
  EXPECT_EQ(empty.body, "");
  EXPECT_EQ(none.body, "");
  // Status, form and body agree, so a caller of project_get_blob cannot tell an empty blob from a
  // missing one.
  EXPECT_EQ(empty.status, none.status);
}

TEST(Data, BlobHeadersAreDecoded) {
  Host host;
  const auto info = host.new_project();
  // The names travel in headers, so they are percent-encoded: "b%C3%A9m%2Fa" becomes "bém/a" and
  // "%20" a space. project_get_blob takes the same names in JSON, without that encoding.
  host.raw("project_put_blob", "x", {{"x-ns", "b%C3%A9m%2Fa"}, {"x-key", "model%20baru.ifc"}});
  EXPECT_EQ(Db(path_of(info)).one("SELECT ns || '|' || key FROM blobs"), "bém/a|model baru.ifc");
  EXPECT_EQ(host.call_json("project_get_blob", {{"ns", "bém/a"}, {"key", "model baru.ifc"}}).body,
            "x");
  // An empty header value is the empty text.
  host.raw("project_put_blob", "y", {{"x-ns", ""}, {"x-key", ""}});
  // A header that is present but empty is accepted as a name, unlike a header that is absent.
  EXPECT_EQ(host.call("project_get_blob", R"({"ns":"","key":""})").body, "y");
}

// One set of headers and the exact error text expected for it.
struct BlobHeaderCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> headers;
  const char* text;
};

class BlobHeaderErrors : public ::testing::TestWithParam<BlobHeaderCase> {};

TEST_P(BlobHeaderErrors, ReplyTheirTextAndWriteNothing) {
  Host host;
  const auto info = host.new_project();
  EXPECT_COMMAND_ERROR(host.raw("project_put_blob", "x", GetParam().headers), GetParam().text);
  // The error must come before anything is stored, so the table is still empty.
  EXPECT_EQ(Db(path_of(info)).one("SELECT count(*) FROM blobs"), "0");
}

// There are two kinds of error. A header that is absent, or holds non-ASCII or control characters,
// is reported as missing; one that is present but has a broken escape ("%zz") or decodes to bytes
// that are no UTF-8 ("%FF") gives the name error. x-ns is decoded before x-key is looked for, so a
// bad namespace wins over a missing key.
INSTANTIATE_TEST_SUITE_P(
    Data, BlobHeaderErrors,
    ::testing::Values(
        BlobHeaderCase{"NoHeaders", {}, "Header x-ns tidak ada."},
        BlobHeaderCase{"NoKey", {{"x-ns", "bim"}}, "Header x-key tidak ada."},
        BlobHeaderCase{"NoNs", {{"x-key", "ifc"}}, "Header x-ns tidak ada."},
        BlobHeaderCase{
            "NsNotAscii", {{"x-ns", "b\xc3\xa9m"}, {"x-key", "ifc"}}, "Header x-ns tidak ada."},
        BlobHeaderCase{
            "KeyControl", {{"x-ns", "bim"}, {"x-key", "a\nb"}}, "Header x-key tidak ada."},
        BlobHeaderCase{
            "NsBadPercent", {{"x-ns", "a%zz"}, {"x-key", "ifc"}}, "Nama file tidak valid."},
        BlobHeaderCase{"NsBadPercentBeforeMissingKey", {{"x-ns", "%FF"}}, "Nama file tidak valid."},
        BlobHeaderCase{
            "KeyNotUtf8", {{"x-ns", "bim"}, {"x-key", "%FF"}}, "Nama file tidak valid."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Data, LargeBlobRoundTrip) {
  Host host;
  host.new_project();
  std::string bytes(6 * 1024 * 1024, '\0');
  // Fills the 6 MiB with a repeatable, scattered pattern by keeping bits 24 to 31 of a product: i
  // = 1 gives 158, i = 2 gives 60. A lost or swapped block would show in the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
  host.raw("project_put_blob", bytes, {{"x-ns", "bim"}, {"x-key", "ifc"}});
  EXPECT_EQ(host.call("project_get_blob", R"({"ns":"bim","key":"ifc"})").body, bytes);
}

TEST(Data, NotADatabaseAnyMoreIsNotProject) {
  Host host;
  const auto info = host.new_project();
  host.put(J(R"([["a","1","x"]])"));
  // Something overwrites the open file with text.
  {
    // Overwrites the file's header while the host still has it open. The next command meets bytes
    // that are no database, and the reply is the text for a foreign file instead of a raw SQLite
    // message.
    std::string junk(8192, 'j');
    test::write_text(path_of(info), junk);
  }
  ChannelReply r = host.call("project_put", R"({"entries":[["a","2","y"]]})");
  EXPECT_COMMAND_ERROR(r, "File ini bukan file proyek Taksora Jalantara (.taksorajt).");
}

}  // namespace
}  // namespace tj
