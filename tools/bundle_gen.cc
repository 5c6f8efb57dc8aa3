// Build-time generator of the embedded bundle: compresses every file of the
// manifest with brotli and writes a C++ source holding the streams (through
// .incbin, so large files cost no compile time) and a perfect-hash table
// keyed by the bundle path.
#include <brotli/encode.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/bundle_table.h"

namespace {

struct Item {
  std::string key, file, compressed_path;
  std::size_t raw_size = 0, size = 0;
  std::uint32_t digest = 0;  // of the stream: a changed stream rewrites the source
};

bool read_file(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

long long mtime(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Compresses unless an up-to-date stream is already there.
bool compress(Item& item) {
  std::string raw;
  if (!read_file(item.file, &raw)) {
    std::cerr << "bundle: cannot read " << item.file << "\n";
    return false;
  }
  item.raw_size = raw.size();
  std::string packed;
  if (mtime(item.compressed_path) > mtime(item.file) && read_file(item.compressed_path, &packed)) {
    item.size = packed.size();
    item.digest = tj::bundle_hash(packed, 7);
    return true;
  }
  packed.resize(BrotliEncoderMaxCompressedSize(raw.size()) + 16);
  std::size_t out_size = packed.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             raw.size(), reinterpret_cast<const uint8_t*>(raw.data()), &out_size,
                             reinterpret_cast<uint8_t*>(packed.data()))) {
    std::cerr << "bundle: compression failed for " << item.file << "\n";
    return false;
  }
  packed.resize(out_size);
  std::ofstream out(item.compressed_path, std::ios::binary | std::ios::trunc);
  out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  item.size = packed.size();
  item.digest = tj::bundle_hash(packed, 7);
  return static_cast<bool>(out);
}

// Hash and displace: keys fall into buckets by seed 0; each bucket, largest
// first, gets the smallest seed that puts all of its keys into free slots.
bool build_table(const std::vector<Item>& items, std::vector<std::uint32_t>* buckets,
                 std::vector<std::int32_t>* slots) {
  const std::size_t n = items.size();
  const std::size_t bucket_count = n / 2 + 1;
  const std::size_t slot_count = n + n / 4 + 1;
  std::vector<std::vector<std::size_t>> members(bucket_count);
  for (std::size_t i = 0; i < n; ++i)
    members[tj::bundle_hash(items[i].key, 0) % bucket_count].push_back(i);
  std::vector<std::size_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return members[a].size() > members[b].size();
  });
  buckets->assign(bucket_count, 0);
  slots->assign(slot_count, -1);
  for (std::size_t b : order) {
    if (members[b].empty()) break;
    bool placed = false;
    for (std::uint32_t seed = 1; seed < 10'000'000 && !placed; ++seed) {
      std::vector<std::size_t> taken;
      bool ok = true;
      for (std::size_t i : members[b]) {
        std::size_t s = tj::bundle_hash(items[i].key, seed) % slot_count;
        if ((*slots)[s] != -1 || std::find(taken.begin(), taken.end(), s) != taken.end()) {
          ok = false;
          break;
        }
        taken.push_back(s);
      }
      if (!ok) continue;
      for (std::size_t k = 0; k < taken.size(); ++k)
        (*slots)[taken[k]] = static_cast<std::int32_t>(members[b][k]);
      (*buckets)[b] = seed;
      placed = true;
    }
    if (!placed) return false;
  }
  return true;
}

std::string c_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tj-bundle-gen MANIFEST OUTPUT.cc\n";
    return 2;
  }
  const std::string output = argv[2];
  const std::string stage = output.substr(0, output.find_last_of('/')) + "/bundle-br";
  ::mkdir(stage.c_str(), 0755);

  std::vector<Item> items;
  std::ifstream manifest(argv[1]);
  std::string line;
  while (std::getline(manifest, line)) {
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Item item;
    item.key = line.substr(0, tab);
    item.file = line.substr(tab + 1);
    std::string flat = item.key.substr(1);
    std::replace(flat.begin(), flat.end(), '/', '~');
    item.compressed_path = stage + "/" + flat + ".br";
    items.push_back(std::move(item));
  }
  if (items.empty()) {
    std::cerr << "bundle: empty manifest\n";
    return 1;
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (items[i].key == items[j].key) {
        std::cerr << "bundle: duplicate key " << items[i].key << "\n";
        return 1;
      }
  for (auto& item : items)
    if (!compress(item)) return 1;

  std::vector<std::uint32_t> buckets;
  std::vector<std::int32_t> slots;
  if (!build_table(items, &buckets, &slots)) {
    std::cerr << "bundle: no perfect hash found\n";
    return 1;
  }

  std::ostringstream out;
  out << "// Generated by tj-bundle-gen. Do not edit.\n#include \"app/bundle_table.h\"\n\n";
  out << "__asm__(\".section .rodata\\n\"\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    out << "  \".balign 16\\n.local tj_bundle_" << i << "\\ntj_bundle_" << i << ":\\n.incbin "
        << "\\\"" << items[i].compressed_path << "\\\"\\n\"\n";
  out << "  \".previous\\n\");\n\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    out << "extern \"C\" const unsigned char tj_bundle_" << i << "[] __asm__(\"tj_bundle_" << i
        << "\");\n";
  out << "\nnamespace tj {\n\nconst BundleFile kBundleFiles[] = {\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    out << "  {" << c_string(items[i].key) << ", tj_bundle_" << i << ", " << items[i].size << "u, "
        << items[i].raw_size << "u},  // " << items[i].digest << "\n";
  out << "};\nconst std::size_t kBundleFileCount = " << items.size() << ";\n";
  out << "const std::uint32_t kBundleBuckets[] = {";
  for (std::size_t i = 0; i < buckets.size(); ++i) out << (i ? ", " : "") << buckets[i] << "u";
  out << "};\nconst std::size_t kBundleBucketCount = " << buckets.size() << ";\n";
  out << "const std::int32_t kBundleSlots[] = {";
  for (std::size_t i = 0; i < slots.size(); ++i) out << (i ? ", " : "") << slots[i];
  out << "};\nconst std::size_t kBundleSlotCount = " << slots.size() << ";\n\n}  // namespace tj\n";

  std::string text = out.str(), old;
  if (read_file(output, &old) && old == text) return 0;
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << text;
  return file ? 0 : 1;
}
