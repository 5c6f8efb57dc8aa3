// Native open and save dialogs.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

#include "app/host.h"

namespace tj {

void show_file_dialog(GtkWindow* parent, const DialogRequest& request,
                      std::function<void(std::optional<std::string> path)> done);

}  // namespace tj
