/*
 * Computes the per-user folders from the environment, copies the command line, and finds the first
 * argument that names an existing project file. The folders are only built as paths, not created.
 */
#include "user/host_env.h"

#include <algorithm>
#include <cstdlib>

#include "store/fs_util.h"

namespace tj {
namespace {

std::filesystem::path xdg_dir(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // Relative values are to be ignored, as the XDG rules say.
  if (value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to /tmp, so with neither variable set the config folder
  // becomes /tmp/.config plus the identifier.
  return std::filesystem::path(home && *home ? home : "/tmp") / fallback;
}

}  // namespace

HostEnv host_env_from_process(std::string_view identifier, int argc, char** argv) {
  HostEnv env;
  env.config_dir = xdg_dir("XDG_CONFIG_HOME", ".config") / identifier;
  env.data_dir = xdg_dir("XDG_DATA_HOME", ".local/share") / identifier;
  for (int i = 0; i < argc; ++i) env.args.emplace_back(argv[i]);
  return env;
}

std::optional<std::string> find_open_path(const std::vector<std::string>& args) {
  static constexpr std::string_view kExt = ".taksorajt";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < kExt.size()) continue;
    std::string tail = arg.substr(arg.size() - kExt.size());
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    if (tail != kExt) continue;
    // A matching name that is not a regular file does not end the search; a later argument can
    // still be returned.
    if (is_regular_file(arg)) return arg;
  }
  return std::nullopt;
}

}  // namespace tj
