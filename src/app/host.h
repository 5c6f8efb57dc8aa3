// The host's one state record and the command channel's single entry point,
// shared by the desktop window and the loopback test host.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/config.h"
#include "commands/app_state.h"
#include "commands/channel.h"
#include "user/host_env.h"

namespace tj {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct DialogRequest {
  bool save = false;
  std::string title;
  std::string default_path;
  std::vector<FileFilter> filters;
};

// What a platform layer (GTK window, loopback host) provides. Every member
// is set by the layer; dialogs answer asynchronously through `done`.
struct PlatformServices {
  std::function<void(const DialogRequest&,
                     std::function<void(std::optional<std::string> path)> done)>
      pick_file;
  std::function<void(const std::string& url)> open_url;
  std::function<void(const std::string& title)> set_title;
  std::function<void(const std::string& theme)> set_theme;  // "", "light" or "dark"
  std::function<void()> destroy;
};

struct Host {
  AppConfig config;
  HostEnv env;
  AppState state;
  PlatformServices services;
  bool close_listener = false;  // the page listens for the close request
};

// Answers one request of the command channel exactly once through `respond`
// (at once, or later for dialogs).
void handle_channel(Host& host, const ChannelRequest& request,
                    std::function<void(ChannelReply)> respond);

// Whether `url` may be handed to the system's default handler.
bool openable_url(std::string_view url);

// Channel path "/ipc/<name>" to the command name, percent-decoded; nullopt
// for any other path.
std::optional<std::string> channel_command_from_path(std::string_view path);

}  // namespace tj
