// The GTK 4 + WebKitGTK window layer: the one window "main", the custom
// scheme that serves the bundle and the command channel, and the services
// (native dialogs, external opener, window title and theme).
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "app/host.h"
#include "window/print.h"
#include "window/probe.h"

namespace tj {

// The window layer's one state record, held by main for the whole run; every
// callback of the window gets it. GTK owns the window and the view: the
// pointers are cleared when the window is destroyed.
struct WindowState {
  Host* host = nullptr;
  GtkWindow* gtk = nullptr;
  WebKitWebView* view = nullptr;
  gboolean system_prefers_dark = FALSE;  // the desktop's own choice, for the theme ""
  bool closing = false;                  // the page is answering a close request
  PrintState print;
  ProbeState probe;
};

// Sets the host's platform services to the window's.
void register_window_services(Host& host, WindowState& state);

// Creates the window and loads the frame page; false with a reason when
// GTK or the web view cannot start.
bool build_window(Host& host, WindowState& state, std::string* error);

// Runs until the last window is gone.
void run_event_loop();

}  // namespace tj
