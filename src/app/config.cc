#include "app/config.h"

namespace tj {

AppConfig make_app_config() { return AppConfig{}; }

bool service_granted(std::string_view operation) {
  // Exactly what the page uses: dialogs to pick files, opening a URL, the
  // window's title, theme and destroy, and listening for the close request.
  static constexpr std::string_view kGranted[] = {
      "svc.dialog.open",      "svc.dialog.save",    "svc.opener.open_url", "svc.window.set_title",
      "svc.window.set_theme", "svc.window.destroy", "svc.event.listen",    "svc.event.unlisten",
  };
  for (auto g : kGranted)
    if (operation == g) return true;
  return false;
}

}  // namespace tj
