// The front-end bundle embedded in the program: lookup by path, the request
// mapping with its fallbacks, and content types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/bundle_table.h"

namespace tj {

// The file stored under exactly `key` ("/index.html"), or null.
const BundleFile* bundle_find(std::string_view key);

// The whole file, decompressed; nullopt only if the stream is damaged.
std::optional<std::string> bundle_read(const BundleFile& file);

// The first `n` bytes of the file, decompressed (all of it when shorter).
std::string bundle_head(const BundleFile& file, std::size_t n);

// Maps a request path (query and fragment are cut off here) to the file that
// answers it: the path, path + ".html", path + "/index.html", "index.html".
const BundleFile& bundle_resolve(std::string_view request_path);

// The content type by extension where it is a known one, otherwise by the
// content's first bytes.
std::string_view content_type_for(std::string_view key, std::string_view content);

// The content type of a stored file; decompresses no more than its first bytes.
std::string content_type_of(const BundleFile& file);

struct BundleResponse {
  std::string key;  // the file that answered
  std::string content_type;
  std::string body;
};

// One request of the bundle, as both the window and the loopback host serve it.
BundleResponse bundle_serve(std::string_view request_path);

}  // namespace tj
