// A deferred transaction on one connection: "BEGIN DEFERRED", then "COMMIT";
// when it is left without a commit it rolls back.
#pragma once

#include <sqlite3.h>

#include "store/result.h"
#include "store/sqlite_handle.h"

namespace tj {

class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  Status begin() {
    if (auto e = sql::exec(db_, "BEGIN DEFERRED")) return e;
    open_ = true;
    return std::nullopt;
  }
  // On failure the transaction stays open and is rolled back on leaving.
  Status commit() {
    if (auto e = sql::exec(db_, "COMMIT")) return e;
    open_ = false;
    return std::nullopt;
  }

 private:
  sqlite3* db_;
  bool open_ = false;
};

}  // namespace tj
