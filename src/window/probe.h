// A test probe for the desktop window: when TJ_TEST_PROBE names a script,
// it runs once in the frame page after the first load and its JSON result
// goes to TJ_TEST_PROBE_OUT, with a snapshot of the view in
// TJ_TEST_SNAPSHOT. Inert without those variables. TJ_TEST_WINDOW_SIZE
// (for example "1366x768") gives the window that size instead of maximising it.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace tj {

// The probe's part of the window's state record.
struct ProbeState {
  bool ran = false;  // the probe runs after the first load only
};

void run_test_probe(WebKitWebView* view, GtkWindow* window, ProbeState& state);

// Under a probe, the page may ask for snapshots along the way (tjSnap).
void install_test_probe(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace tj
