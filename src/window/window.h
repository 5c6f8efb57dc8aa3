// The GTK 4 + WebKitGTK window layer: the one window "main", the custom
// scheme that serves the bundle and the command channel, and the services
// (native dialogs, external opener, window title and theme).
#pragma once

#include <string>

#include "app/host.h"

namespace tj {

// Sets the host's platform services to the window's.
void register_window_services(Host& host);

// Creates the window and loads the frame page; false with a reason when
// GTK or the web view cannot start.
bool build_window(Host& host, std::string* error);

// Runs until the last window is gone.
void run_event_loop();

}  // namespace tj
