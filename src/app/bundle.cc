/*
 * Answers page requests from files compiled into the program as brotli streams. A request path is
 * normalized and tried against several keys through a two-level hash lookup, the file found is
 * decompressed, and its content type is taken from the key's extension or else from its first
 * bytes. The tables are constant and nothing is cached, so every read decompresses again.
 */
#include "app/bundle.h"

#include <brotli/decode.h>

#include <algorithm>

namespace tj {

const BundleFile* bundle_find(std::string_view key) {
  // An empty bundle must leave here, before the modulo and the table reads.
  if (kBundleFileCount == 0) return nullptr;
  // The hash with seed 0 picks a bucket, and the bucket's seed then hashes the key again to pick
  // its slot.
  std::uint32_t seed = kBundleBuckets[bundle_hash(key, 0) % kBundleBucketCount];
  std::int32_t index = kBundleSlots[bundle_hash(key, seed) % kBundleSlotCount];
  if (index < 0) return nullptr;
  const BundleFile& file = kBundleFiles[index];
  // Unknown keys also land in some slot, so only this comparison proves a match.
  return key == file.key ? &file : nullptr;
}

std::optional<std::string> bundle_read(const BundleFile& file) {
  std::string out(file.raw_size, '\0');
  // Goes in as the buffer's capacity and comes back as the bytes written, which must equal
  // raw_size.
  std::size_t out_size = out.size();
  // An empty file still has a (tiny) stream; an empty buffer needs a valid pointer.
  auto* dest = reinterpret_cast<uint8_t*>(out.empty() ? nullptr : out.data());
  uint8_t dummy = 0;
  if (BrotliDecoderDecompress(file.size, file.data, &out_size, dest ? dest : &dummy) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      out_size != file.raw_size)
    return std::nullopt;
  return out;
}

std::string bundle_head(const BundleFile& file, std::size_t n) {
  std::string out(std::min(n, file.raw_size), '\0');
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return {};
  std::size_t in_left = file.size, out_left = out.size();
  const uint8_t* in = file.data;
  auto* dest = reinterpret_cast<uint8_t*>(out.data());
  // A full buffer merely stops the decoder and is no error, so the rest of the file stays
  // compressed.
  BrotliDecoderResult r =
      BrotliDecoderDecompressStream(state, &in_left, &in, &out_left, &dest, nullptr);
  BrotliDecoderDestroyInstance(state);
  if (r == BROTLI_DECODER_RESULT_ERROR) return {};
  out.resize(out.size() - out_left);
  return out;
}

// "docs/?x=1" becomes "/docs/" and tries "/docs/", "/docs/.html" and "/docs/index.html". Paths
// that match nothing get the frame page, never an error.
const BundleFile& bundle_resolve(std::string_view request_path) {
  std::string path(request_path.substr(0, request_path.find_first_of("?#")));
  if (path.empty() || path == "/") path = "/index.html";
  if (path.front() != '/') path.insert(path.begin(), '/');
  if (const BundleFile* f = bundle_find(path)) return *f;
  if (const BundleFile* f = bundle_find(path + ".html")) return *f;
  std::string folder = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
  if (const BundleFile* f = bundle_find(folder + "/index.html")) return *f;
  if (const BundleFile* f = bundle_find("/index.html")) return *f;
  // Only a bundle built without its frame page gets here.
  static const unsigned char kEmpty[] = {0x06};  // brotli stream of no bytes
  // Static because a reference to it is returned.
  static const BundleFile kNoPage{"/index.html", kEmpty, sizeof kEmpty, 0};
  return kNoPage;
}

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::string_view content_type_for(std::string_view key, std::string_view content) {
  struct Known {
    std::string_view ext, type;
  };
  static constexpr Known kByExtension[] = {
      {".html", "text/html"},        {".js", "text/javascript"}, {".css", "text/css"},
      {".json", "application/json"}, {".svg", "image/svg+xml"},
  };
  for (const auto& k : kByExtension)
    if (ends_with(key, k.ext)) return k.type;
  struct Magic {
    std::string_view bytes, type;
  };
  // The explicit lengths matter: "\0asm" read as a C string would be empty and match any content.
  static constexpr Magic kByContent[] = {
      {std::string_view("\x89PNG\r\n\x1a\n", 8), "image/png"},
      {std::string_view("\0asm", 4), "application/wasm"},
      {"wOF2", "font/woff2"},
  };
  for (const auto& m : kByContent)
    if (content.substr(0, m.bytes.size()) == m.bytes) return m.type;
  return "application/octet-stream";
}

std::string content_type_of(const BundleFile& file) {
  std::string_view by_name = content_type_for(file.key, {});
  if (by_name != "application/octet-stream") return std::string(by_name);
  // Eight bytes cover the longest signature, PNG's.
  return std::string(content_type_for(file.key, bundle_head(file, 8)));
}

BundleResponse bundle_serve(std::string_view request_path) {
  const BundleFile& file = bundle_resolve(request_path);
  BundleResponse r;
  r.key = file.key;
  r.body = bundle_read(file).value_or(std::string());
  // Uses the answering file's key, so "/unknown" served by "/index.html" is text/html.
  r.content_type = std::string(content_type_for(r.key, r.body));
  return r;
}

}  // namespace tj
