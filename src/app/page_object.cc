/*
 * Builds the page object script, prefixed with the event polling flag, and inserts a script tag
 * for it into HTML.
 */
#include "app/page_object.h"

namespace tj {
namespace {

const char kPageObject[] =
#include "page_object.inc"
    ;

}  // namespace

std::string page_object_script(bool poll_events) {
  return std::string("var __RV_POLL_EVENTS__ = ") + (poll_events ? "true" : "false") + ";\n" +
         kPageObject;
}

// If no complete head tag is found, the script tag goes before the whole document.
std::string with_page_object_tag(const std::string& html, const std::string& src) {
  std::string tag = "<script src=\"" + src + "\"></script>";
  auto head = html.find("<head");
  if (head != std::string::npos) {
    auto close = html.find('>', head);
    if (close != std::string::npos) return html.substr(0, close + 1) + tag + html.substr(close + 1);
  }
  return tag + html;
}

}  // namespace tj
