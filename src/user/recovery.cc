#include "user/recovery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "store/fs_util.h"
#include "store/in_use.h"

namespace fs = std::filesystem;

namespace tj {

FolderResult recovery_dir(const HostEnv& env) {
  if (env.data_dir.empty()) return FolderResult{{}, "Folder data aplikasi tidak dapat ditentukan."};
  const fs::path dir = env.data_dir / RECOVERY_FOLDER;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return FolderResult{{}, ec.message()};
  return FolderResult{dir.string(), {}};
}

std::vector<ProjectInfo> scan_recovery(const HostEnv& env,
                                       const std::optional<std::string>& open_path,
                                       const std::optional<std::string>& marked_here) {
  std::vector<ProjectInfo> list;
  const FolderResult dir = recovery_dir(env);
  if (!dir.ok()) return list;
  std::error_code ec;
  fs::directory_iterator it(fs::path(dir.path), ec);
  if (ec) return list;
  // The listing is taken first, in the order the system gives it.
  std::vector<std::string> files;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    files.push_back(it->path().string());
  }
  for (const std::string& file : files) {
    const auto ext = extension_of(file);
    if (!ext || *ext != "taksorajt") continue;
    if (open_path && same_file(file, *open_path)) continue;
    // A file another host has open, or is writing, is in use: never listed,
    // never deleted. The mark is held until the file is done with.
    const std::optional<InUse> mark = InUse::exclusive(file);
    if (!mark && !(marked_here && same_file(file, *marked_here))) continue;
    auto opened = open_project(file, true);
    if (!opened) {
      if (opened.error().kind == ProjectErrorKind::NotProject) delete_file(file);
      continue;  // the sibling edition, a newer format, a busy file, an access failure
    }
    auto info = [&] {
      Project project = opened.take();
      return read_info(project);
    }();  // the project is released here, closing its connection
    if (info && info.value().entries > 0) {
      list.push_back(info.take());
    } else if (info || !is_busy(info.error())) {
      delete_file(file);
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const ProjectInfo& a, const ProjectInfo& b) {
    return a.updated > b.updated;
  });
  return list;
}

}  // namespace tj
