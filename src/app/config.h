// The built-in application configuration: identity, the window "main" and
// the operations granted to the page. Fixed at build time.
#pragma once

#include <string_view>

#include "store/version.h"

namespace tj {

inline constexpr std::string_view kProductName = "Taksora Jalantara";
inline constexpr const char* kAppIdentifier = "id.taksora.jalantara";
inline constexpr std::string_view kPackageName = "taksora-jt-desktop";
inline constexpr std::string_view kPackageDescription =
    "Taksora Jalantara - aplikasi desktop RAB/HPS jalan dan jembatan AHSP Jalantara";
inline constexpr std::string_view kMaker = "Taksora";

struct WindowConfig {
  std::string_view label = "main";
  std::string_view content = "index.html";
  std::string_view title = kProductName;
  int width = 1440;
  int height = 900;
  int min_width = 1024;
  int min_height = 640;
  bool centered = true;
  bool maximized = true;
  bool file_drop = false;
  bool zoom_hotkeys = false;
  bool devtools = false;
  bool incognito = false;
};

struct AppConfig {
  std::string_view product_name = kProductName;
  std::string_view version = kAppVersion;
  std::string_view identifier = kAppIdentifier;
  WindowConfig window;
};

// Creating the configuration cannot fail here; the start-up still runs it on
// its own thread with a large stack, as the window framework may need.
AppConfig make_app_config();

// Whether the page may call a service operation (dialogs, opener, window,
// events). Commands of the dispatcher are not services.
bool service_granted(std::string_view operation);

}  // namespace tj
