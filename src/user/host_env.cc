#include "user/host_env.h"

#include <cstdlib>

namespace tj {
namespace {

std::filesystem::path xdg_dir(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // Relative values are to be ignored, as the XDG rules say.
  if (value && *value == '/') return value;
  const char* home = std::getenv("HOME");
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

}  // namespace tj
