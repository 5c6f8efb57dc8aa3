/*
 * Checks the embedded bundle and the rules around it without opening a window. The bundle tests
 * walk the real file table, then look at exact lookup, the fallbacks of bundle_serve and the
 * content types; the channel tests cover command names, links that may be opened and the granted
 * services; the last one covers how the page object gets into a page. Cases that name real files
 * are skipped in several tests when the bundle at hand lacks the file.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/bundle.h"
#include "app/host.h"
#include "app/page_object.h"

namespace tj {
namespace {

TEST(Bundle, EveryFileIsFoundUnderItsOwnKeyAndDecompresses) {
  // With an empty table the loop below would pass without having checked anything.
  ASSERT_GT(kBundleFileCount, 0u);
  std::set<std::string> keys;
  for (std::size_t i = 0; i < kBundleFileCount; ++i) {
    const BundleFile& f = kBundleFiles[i];
    // Comparing addresses shows that the lookup returns this very entry and not another one with
    // the same key.
    EXPECT_EQ(bundle_find(f.key), &f) << f.key;
    auto body = bundle_read(f);
    ASSERT_TRUE(body.has_value()) << f.key;
    EXPECT_EQ(body->size(), f.raw_size) << f.key;
    // insert reports false for a key that is already in the set, so a repeated key fails here.
    EXPECT_TRUE(keys.insert(f.key).second) << "duplicate " << f.key;
    EXPECT_EQ(f.key[0], '/');
  }
}

// bundle_find matches the exact key: no case folding, no default page, no cutting of the query.
// "/index.html?x=1" is unknown here, while bundle_serve cuts the query first and finds the page.
TEST(Bundle, UnknownKeysAreNotFound) {
  for (const char* key : {"", "/", "index.html", "/INDEX.HTML", "/index.htm", "/legacy", "/legacy/",
                          "/nope.js", "/index.html?x=1"})
    EXPECT_EQ(bundle_find(key), nullptr) << key;
}

// Follows a request to the key that is served. "/legacy?g=3" loses its query, "/legacy" is no key,
// and adding "/index.html" finds the page; a path that matches nothing ends at "/index.html"
// instead of an error.
TEST(Bundle, RequestMappingAndFallbacks) {
  struct Case {
    const char* request;
    const char* served;
  };
  const Case cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/index", "/index.html"},                         // + ".html"
      {"/legacy/index.html?g=3", "/legacy/index.html"},  // query ignored
      {"/legacy?g=3", "/legacy/index.html"},             // + "/index.html"
      {"/legacy/", "/legacy/index.html"},
      {"/legacy/index#frag", "/legacy/index.html"},
      {"/panduan/", "/index.html"},  // a folder with no index page
      {"/tidak/ada.js", "/index.html"},
      {"/shell.css?v=1", "/shell.css"},
  };
  for (const auto& c : cases) {
    if (!bundle_find(c.served)) continue;  // not in this build's bundle yet
    EXPECT_EQ(bundle_serve(c.request).key, c.served) << c.request;
  }
}

TEST(Bundle, ContentTypes) {
  struct Case {
    const char* key;
    std::string content;
    const char* type;
  };
  // "/b.bin" shows that content is looked at when the extension tells nothing: the PNG signature
  // decides. The binary samples give their length, since the wasm one starts with a NUL and would
  // otherwise be an empty string.
  const Case cases[] = {
      {"/a.html", "x", "text/html"},
      {"/a.js", "x", "text/javascript"},
      {"/a.css", "x", "text/css"},
      {"/a.json", "{}", "application/json"},
      {"/a.svg", "<svg/>", "image/svg+xml"},
      {"/a.png", std::string("\x89PNG\r\n\x1a\n....", 12), "image/png"},
      {"/b.bin", std::string("\x89PNG\r\n\x1a\n....", 12), "image/png"},
      {"/e.wasm", std::string("\0asm\x01\0\0\0", 8), "application/wasm"},
      {"/m.ifc", "ISO-10303-21;\nHEADER;", "application/octet-stream"},
      {"/LICENSE.txt", "MIT", "application/octet-stream"},
      {"/empty", "", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.key, c.content), c.type) << c.key;
}

TEST(Bundle, ServedTypesOfRealFiles) {
  struct Case {
    const char* key;
    const char* type;
  };
  const Case cases[] = {
      {"/index.html", "text/html"},
      {"/legacy/index.html", "text/html"},
      {"/host.js", "text/javascript"},
      {"/shell.css", "text/css"},
      {"/legacy/build-info.json", "application/json"},
      {"/logo.svg", "image/svg+xml"},
      {"/vendor/web-ifc/web-ifc.wasm", "application/wasm"},
      {"/contoh/Jalan-Jembatan-Contoh.ifc", "application/octet-stream"},
      {"/panduan/mulai.png", "image/png"},
  };
  for (const auto& c : cases) {
    // A missing file would be served as "/index.html" and report text/html, which would look like
    // a wrong type.
    if (!bundle_find(c.key)) continue;
    EXPECT_EQ(bundle_serve(c.key).content_type, c.type) << c.key;
  }
}

TEST(Bundle, VendorFilesAreCopiedIn) {
  for (const char* key : {"/vendor/three/three.module.js", "/vendor/three/three.core.js",
                          "/vendor/three/OrbitControls.js", "/vendor/three/LICENSE.txt",
                          "/vendor/web-ifc/web-ifc-api.js", "/vendor/web-ifc/web-ifc.wasm",
                          "/vendor/web-ifc/LICENSE.md", "/legacy/vendor/xlsx.full.min.js",
                          "/legacy/vendor/exceljs.min.js", "/legacy/build-info.json"})
    EXPECT_NE(bundle_find(key), nullptr) << key;
  auto orbit = bundle_read(*bundle_find("/vendor/three/OrbitControls.js"));
  ASSERT_TRUE(orbit);
  // A browser cannot resolve the bare module name 'three' without an import map, so the bundled
  // copy must import its neighbour by a relative path.
  EXPECT_EQ(orbit->find("from 'three'"), std::string::npos);
  EXPECT_NE(orbit->find("from './three.module.js'"), std::string::npos);
}

TEST(Bundle, GuideLogoIsTheSameBytes) {
  const BundleFile* a = bundle_find("/logo.svg");
  const BundleFile* b = bundle_find("/panduan/logo.svg");
  if (!a || !b) GTEST_SKIP() << "guide not in this bundle";
  // Compares the decompressed contents, so the two entries may differ in how they are stored.
  EXPECT_EQ(bundle_read(*a), bundle_read(*b));
}

// The name is what follows "/ipc/", percent-decoded, with its dots kept. An empty name is no
// command, so handle_scheme_request treats "/ipc/" like any file path.
TEST(Channel, CommandNameFromPath) {
  EXPECT_EQ(channel_command_from_path("/ipc/project_new"), "project_new");
  EXPECT_EQ(channel_command_from_path("/ipc/svc.dialog.open"), "svc.dialog.open");
  EXPECT_EQ(channel_command_from_path("/ipc/a%20b"), "a b");
  EXPECT_EQ(channel_command_from_path("/ipc/"), std::nullopt);
  EXPECT_EQ(channel_command_from_path("/index.html"), std::nullopt);
}

TEST(Channel, OnlyWebAndMailLinksAreOpened) {
  for (const char* ok :
       {"https://contoh.id/a", "http://x", "HTTPS://X", "mailto:a@b.id", "tel:+62"})
    EXPECT_TRUE(openable_url(ok)) << ok;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "tj://app/", "", "https://",
                          "smb://host/share", "/home/u/a.pdf"})
    EXPECT_FALSE(openable_url(bad)) << bad;
}

// The second list holds names close to the granted ones, such as "svc.window.close" beside
// "svc.window.destroy"; a grant for one service must not extend to its whole group.
TEST(Channel, GrantedServicesAreExactlyThePagesNeeds) {
  for (const char* ok :
       {"svc.dialog.open", "svc.dialog.save", "svc.opener.open_url", "svc.window.set_title",
        "svc.window.set_theme", "svc.window.destroy", "svc.event.listen"})
    EXPECT_TRUE(service_granted(ok)) << ok;
  for (const char* refused :
       {"svc.dialog.message", "svc.dialog.ask", "svc.dialog.confirm", "svc.opener.open_path",
        "svc.opener.reveal_item_in_dir", "svc.window.set_size", "svc.window.close",
        "svc.window.minimize", "svc.window.maximize", "svc.window.set_position", "svc.nope"})
    EXPECT_FALSE(service_granted(refused)) << refused;
}

// The tag goes right after "<head>" so that it runs before the page's other scripts; text without
// a head gets it at the very start.
TEST(PageObject, ScriptTagGoesFirstIntoTheHead) {
  EXPECT_EQ(with_page_object_tag("<html><head><meta charset=\"utf-8\"></head>", "/p.js"),
            "<html><head><script src=\"/p.js\"></script><meta charset=\"utf-8\"></head>");
  EXPECT_EQ(with_page_object_tag("<p>x</p>", "/p.js"), "<script src=\"/p.js\"></script><p>x</p>");
  // The argument true puts the polling flag into the script; build_window passes false.
  EXPECT_NE(page_object_script(true).find("__RV_POLL_EVENTS__ = true"), std::string::npos);
}

}  // namespace
}  // namespace tj
