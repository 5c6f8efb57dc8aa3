// A test probe for the desktop window: when TJ_TEST_PROBE names a script,
// it runs once in the frame page after the first load and its JSON result
// goes to TJ_TEST_PROBE_OUT, with a snapshot of the view in
// TJ_TEST_SNAPSHOT. Inert without those variables.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace tj {

void run_test_probe(WebKitWebView* view, GtkWindow* window);

}  // namespace tj
