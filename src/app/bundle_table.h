// Layout of the embedded bundle as the build-time generator writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tj {

struct BundleFile {
  const char* key;            // path with a leading "/"
  const unsigned char* data;  // brotli stream
  std::size_t size;           // compressed size
  std::size_t raw_size;       // size after decompression
};

// Shared by the generator and the lookup: FNV-1a over the key, seeded.
inline std::uint32_t bundle_hash(std::string_view key, std::uint32_t seed) {
  std::uint32_t h = 2166136261u ^ (seed * 16777619u);
  for (unsigned char c : key) {
    h ^= c;
    h *= 16777619u;
  }
  return h ^ (h >> 15);
}

// Defined in the generated source.
extern const BundleFile kBundleFiles[];
extern const std::size_t kBundleFileCount;
extern const std::uint32_t kBundleBuckets[];  // displacement seed per bucket
extern const std::size_t kBundleBucketCount;
extern const std::int32_t kBundleSlots[];  // file index per slot, -1 empty
extern const std::size_t kBundleSlotCount;

}  // namespace tj
