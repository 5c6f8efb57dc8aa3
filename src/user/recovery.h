// The recovery folder of never-saved projects, in the per-user data folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/project_store.h"
#include "user/host_env.h"

namespace tj {

inline constexpr const char* RECOVERY_FOLDER = "belum-disimpan";

struct FolderResult {
  std::string path;   // on success
  std::string error;  // the failure text
  bool ok() const { return error.empty(); }
};

// Derives the recovery folder and creates its tree when missing.
FolderResult recovery_dir(const HostEnv& env);

// The recovery scan of app_startup: summaries of the recovery files with
// rows, newest first (stable); deletes files that are no project or have no
// rows; skips the file `open_path` (the open project's path) when given.
// A file another host has open or is writing is skipped, neither listed nor
// deleted; `marked_here` names the file whose in-use mark is this host's own.
std::vector<ProjectInfo> scan_recovery(const HostEnv& env,
                                       const std::optional<std::string>& open_path,
                                       const std::optional<std::string>& marked_here = {});

}  // namespace tj
