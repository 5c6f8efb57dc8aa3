// Printing in the window. WebKitGTK drops @page margin boxes and named pages, so the
// estimator paginates its document itself and, just before it prints, tells the window
// its paper through the script message "tjPrint" ({paper, w, h, landscape}, millimetres).
// The next print then gets that paper with zero margins; the page draws the margins.
// With TJ_TEST_PRINT_DIR set, every print goes without a dialog to print-<n>.pdf there.
#pragma once

#include <webkit/webkit.h>

namespace tj {

void install_printing(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace tj
