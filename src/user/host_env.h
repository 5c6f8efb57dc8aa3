// What the platform layer tells the host core: per-user folders and the
// process arguments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tj {

struct HostEnv {
  std::filesystem::path config_dir;  // holds recent.json
  std::filesystem::path data_dir;    // holds the recovery folder
  std::vector<std::string> args;     // argv, program path first
};

// $XDG_CONFIG_HOME (or ~/.config) and $XDG_DATA_HOME (or ~/.local/share),
// each joined with the application's identifier.
HostEnv host_env_from_process(std::string_view identifier, int argc, char** argv);

// open_path of app_startup: the first argument after the program's path
// whose lower-case form ends with ".taksorajt" and which names an existing
// regular file.
std::optional<std::string> find_open_path(const std::vector<std::string>& args);

}  // namespace tj
