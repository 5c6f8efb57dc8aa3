// Project files from outside (e-mail, USB sticks) that try to hold the host:
// schema objects that run endless queries are refused as no project file.
#include <gtest/gtest.h>

#include "store/project_store.h"
#include "test_support.h"

namespace tj {
namespace {

using namespace std::chrono_literals;

constexpr const char* kNotProject = "File ini bukan file proyek Taksora Jalantara (.taksorajt).";

struct Crafted {
  const char* name;
  const char* schema;  // run on a file that otherwise is a good project
};

class CraftedFile : public ::testing::TestWithParam<Crafted> {};

// Opening (and for a trigger, writing) must end, refused, within the bound.
TEST_P(CraftedFile, IsRefusedInsteadOfHangingTheHost) {
  test::Host host;
  const std::string path = host.dir.str("kiriman.taksorajt");
  {
    test::make_db(path, test::good_meta());
    test::Db db(path);
    db.exec(GetParam().schema);
  }
  const bool refused = test::finishes_within(10s, [&] {
    ChannelReply r = host.call_json("project_open", {{"path", path}});
    if (r.status == kOk) {
      // Opened anyway: the first write must still end.
      r = host.call_json("project_put", {{"entries", {{"a", "b", "c"}}}});
      return false;
    }
    return test::error_text(r) == kNotProject;
  });
  EXPECT_TRUE(refused) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Store, CraftedFile,
    ::testing::Values(
        Crafted{
            "meta_view",
            "DROP TABLE meta; CREATE VIEW meta(key, value) AS SELECT 'format', "
            "'taksora-jt-project' FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
            "FROM c) SELECT x FROM c WHERE x = 0)"},
        Crafted{
            "looping_trigger",
            "CREATE TRIGGER t BEFORE UPDATE ON meta BEGIN SELECT count(*) FROM (WITH RECURSIVE "
            "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x = 0); END"},
        Crafted{
            "kv_view",
            "DROP TABLE kv; CREATE VIEW kv(ns, key, value, updated) AS SELECT 'a', 'b', 'c', 1"},
        Crafted{"extra_view", "CREATE VIEW v AS SELECT 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CraftedFile, OrdinaryProjectStillOpensWithItsIndexes) {
  test::Host host;
  const std::string path = host.dir.str("biasa.taksorajt");
  test::make_db(path, test::good_meta());
  {
    test::Db db(path);
    db.exec("CREATE INDEX kv_by_updated ON kv(updated)");  // an extra index is harmless
  }
  EXPECT_EQ(host.ok("project_open", {{"path", path}})["title"], "Jalan A");
}

}  // namespace
}  // namespace tj
