// the statement cache (capacity 16, least recently used out).
#include <gtest/gtest.h>

#include "store/project_store.h"
#include "test_support.h"

namespace tj {
namespace {

TEST(StatementCache, KeepsSixteenMostRecentlyUsed) {
  test::TempDir dir;
  auto created = create_project(dir.str("p.taksorajt"));
  ASSERT_TRUE(created.ok());
  // A reference into the project held by created, which therefore has to outlive every use of
  // conn.
  Connection& conn = *created.value().conn;
  auto sql_of = [](int i) { return "SELECT " + std::to_string(i); };
  for (int i = 0; i < 16; ++i) {
    // The handle ends with each round, which gives the statement back before the next one is
    // requested.
    auto s = conn.cached(sql_of(i));
    ASSERT_TRUE(s.ok());
  }
  EXPECT_EQ(conn.cache().size(), 16u);
  // size counts the statements held now, prepared_count all those ever prepared; they agree until
  // the first eviction.
  EXPECT_EQ(conn.cache().prepared_count(), 16u);
  // Using statement 0 again takes it from the cache.
  { auto s = conn.cached(sql_of(0)); }
  EXPECT_EQ(conn.cache().prepared_count(), 16u);
  // A seventeenth evicts the least recently used (statement 1).
  { auto s = conn.cached(sql_of(16)); }
  EXPECT_EQ(conn.cache().size(), 16u);
  { auto s = conn.cached(sql_of(0)); }
  // Statement 0 was used last before the eviction and survived, so the 17th preparation is that of
  // statement 16.
  EXPECT_EQ(conn.cache().prepared_count(), 17u);
  { auto s = conn.cached(sql_of(1)); }
  // Statement 1 has to be prepared again, which proves it was the one evicted.
  EXPECT_EQ(conn.cache().prepared_count(), 18u);
}

TEST(StatementCache, ReturnedStatementsAreResetAndUnbound) {
  test::TempDir dir;
  auto created = create_project(dir.str("p.taksorajt"));
  ASSERT_TRUE(created.ok());
  Connection& conn = *created.value().conn;
  {
    auto s = conn.cached("SELECT ?1");
    ASSERT_TRUE(s.ok());
    sqlite3_bind_int(s.value().get(), 1, 5);
    ASSERT_EQ(sqlite3_step(s.value().get()), SQLITE_ROW);  // left mid-way
  }
  auto s = conn.cached("SELECT ?1");
  ASSERT_TRUE(s.ok());
  // The same SQL text finds the cached statement. Without a reset this step would continue the old
  // run and return SQLITE_DONE.
  ASSERT_EQ(sqlite3_step(s.value().get()), SQLITE_ROW);
  // An unbound parameter reads as NULL; a binding left over would give the integer 5.
  EXPECT_EQ(sqlite3_column_type(s.value().get(), 0), SQLITE_NULL);
}

TEST(StatementCache, BadSqlIsADatabaseError) {
  test::TempDir dir;
  auto created = create_project(dir.str("p.taksorajt"));
  ASSERT_TRUE(created.ok());
  // The missing table is noticed when the statement is prepared, so no step is needed to get the
  // error.
  auto s = created.value().conn->cached("SELECT * FROM tidak_ada");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().kind, ProjectErrorKind::Database);
  EXPECT_EQ(project_error_text(s.error()),
            "Gagal membaca/menulis file proyek: no such table: tidak_ada");
}

}  // namespace
}  // namespace tj
