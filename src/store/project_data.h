// The rows and blobs of an open project: every read and write the data
// commands make, each write one committed transaction that moves `updated`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/project_store.h"
#include "store/result.h"

namespace tj {

// One kv row in a write: value absent means delete.
struct Entry {
  std::string ns;
  std::string key;
  std::optional<std::string> value;
};

// One key/value pair of a namespace rewrite.
struct KeyValue {
  std::string key;
  std::string value;
};

// Called once per row, in (ns, key) byte order; the views are valid for the
// call only and hold valid UTF-8.
using RowVisitor =
    std::function<void(std::string_view ns, std::string_view key, std::string_view value)>;

// Visits the rows of `prefix`: the namespace itself and every namespace that
// begins with it and "."; every row for the empty prefix.
Status visit_rows(Connection& conn, std::string_view prefix, const RowVisitor& visit);

// Writes and deletes rows in list order (the last occurrence of a key wins),
// all or nothing. An empty list writes nothing, not even `updated`.
Status put_rows(Connection& conn, const std::vector<Entry>& entries);

// Replaces the rows of exactly `ns` (namespaces below it are kept) by
// `pairs`; a key given twice fails the whole call.
Status replace_namespace(Connection& conn, std::string_view ns, const std::vector<KeyValue>& pairs);

// Writes the title row on its own, outside any transaction; `updated` stays.
Status write_title(Connection& conn, std::string_view title);

// Stores `bytes` under (ns, key), or deletes that blob when `bytes` is absent.
Status put_blob(Connection& conn, std::string_view ns, std::string_view key,
                std::optional<std::string_view> bytes);

// The blob's bytes; empty when there is none.
Result<std::string> read_blob(Connection& conn, std::string_view ns, std::string_view key);

}  // namespace tj
