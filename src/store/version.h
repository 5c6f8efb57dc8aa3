// The application's version: the one given to the build (project() in
// CMakeLists.txt), written into new project files and replied by
// app_startup.
#pragma once

#include <string_view>

#ifndef TJ_APP_VERSION
#error "TJ_APP_VERSION is set by the build"
#endif

namespace tj {

inline constexpr const char* APP_VERSION = TJ_APP_VERSION;
inline constexpr std::string_view kAppVersion = TJ_APP_VERSION;

}  // namespace tj
