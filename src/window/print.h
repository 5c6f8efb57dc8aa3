// Printing in the window. WebKitGTK drops @page margin boxes and named pages, so the
// estimator paginates its document itself and, just before it prints, tells the window
// its paper through the script message "tjPrint" ({paper, w, h, landscape}, millimetres).
// The print that follows gets that paper with zero margins; the page draws the margins.
// With TJ_TEST_PRINT_DIR set, every print goes without a dialog to print-<n>.pdf there.
#pragma once

#include <webkit/webkit.h>

#include <deque>
#include <string>

namespace tj {

struct Paper {
  std::string key;
  double w = 0, h = 0;  // portrait, millimetres
  bool landscape = false;
};

// The printing part of the window's state record.
struct PrintState {
  // The papers asked for and not yet printed on, oldest first: two prints may both
  // tell their paper before either prints, and each print takes the oldest. Prints
  // that did not ask (module reports, a plain window.print()) find none and keep
  // WebKit's own setup.
  std::deque<Paper> papers;
  int printed = 0;  // test prints so far, numbering their files
};

void install_printing(WebKitWebView* view, WebKitUserContentManager* content, PrintState& state);

}  // namespace tj
