// Records crossing the channel and their compact JSON form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_write.h"
#include "store/project_data.h"
#include "store/project_store.h"
#include "user/recent.h"

namespace tj {

// Written by to_json as one object. Both lists keep their order there, and an open_path without a
// value becomes null.
struct Startup {
  std::string version;
  std::vector<Recent> recent;
  std::vector<ProjectInfo> recovery;
  std::optional<std::string> open_path;
};

// Both overloads append and leave what out already holds, so a record can be placed inside a
// larger text.
void append_json(std::string& out, const ProjectInfo& info);
void append_json(std::string& out, const Recent& recent);
std::string to_json(const ProjectInfo& info);
std::string to_json(const Startup& startup);

}  // namespace tj
