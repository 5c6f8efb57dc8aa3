// Project lifecycle and recovery commands, and recent_remove.
#include <filesystem>

#include "commands/args.h"
#include "commands/commands.h"
#include "store/fs_util.h"
#include "store/in_use.h"
#include "user/recent.h"
#include "user/recovery.h"

namespace fs = std::filesystem;

namespace tj::cmd {

// Collects what the page needs at start. The lock covers just the copying of two paths, so the
// recovery scan runs without it.
ChannelReply app_startup(Call& call) {
  const HostEnv& env = call.env;
  Startup startup;
  startup.version = APP_VERSION;
  startup.recent = load_recent(env);
  for (Recent& r : startup.recent) r.exists = is_regular_file(r.path);

  std::optional<std::string> open_path;
  std::optional<std::string> marked_here;
  {
    Held held = call.hold();
    if (Project* open = held.project()) open_path = open->path;
    // This host's own in-use mark, there even when the lock is damaged.
    if (held.slot()) marked_here = held.slot()->path;
  }
  // With a damaged lock open_path is empty but marked_here can still be set, so the scan is given
  // both.
  startup.recovery = scan_recovery(env, open_path, marked_here);
  startup.open_path = find_open_path(env.args);
  return json_reply(to_json(startup));
}

// Creates the file and reads its details before taking the lock, so a failure up to that point
// leaves the open project in place.
ChannelReply project_new(Call& call) {
  const FolderResult dir = recovery_dir(call.env);
  if (!dir.ok()) return error_reply(dir.error);
  // With now_ms() at 1700000000000 the file is named proyek-1700000000000.taksorajt.
  const std::string path =
      (fs::path(dir.path) / ("proyek-" + std::to_string(now_ms()) + ".taksorajt")).string();
  auto created = create_project(path);
  if (!created) return failed(created.error());
  Project project = created.take();
  auto info = read_info(project);
  if (!info) return failed(info.error());  // `project` is released on return

  Held held = call.hold();
  if (!held) return held.refusal();
  held.slot() = std::move(project);  // releases the previous project
  held.release();
  return json_reply(to_json(info.value()));
}

// Works in two holds of the lock: the first compares the path with the project open here, the
// second installs the new one. The file is opened in between, unlocked.
ChannelReply project_open(Call& call) {
  const HostEnv& env = call.env;
  ArgDecoder args(call.req, "project_open");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();
  if (has_nul(path)) return error_reply(kInvalidName);

  std::optional<std::string> recovery;
  // A recovery folder that cannot be found or resolved is no error here: recovery stays empty and
  // the project is opened as not untitled.
  if (const FolderResult dir = recovery_dir(env); dir.ok()) {
    if (Canonical c = canonicalize(dir.path); c.ok()) recovery = c.path;
  }
  const Canonical requested = canonicalize(path);
  const bool untitled = recovery && requested.ok() && path_starts_with(requested.path, *recovery);

  // Another running host writing the same file would overwrite this one's work
  // (or have its own overwritten): the file it holds is refused. The project
  // open here is the same file only when the user opens it again.
  bool open_here = false;
  {
    Held held = call.hold();
    if (!held) return held.refusal();
    open_here = held.project() && same_file(held.project()->path, path);
  }
  std::optional<InUse> mark;
  // A path that is not a regular file takes no mark; open_project is left to report on it.
  if (!open_here && is_regular_file(path)) {
    mark = InUse::owner(path);
    if (!mark) return error_reply(kOpenElsewhere);
  }

  auto opened = open_project(path, untitled);
  if (!opened) return failed(opened.error());
  Project project = opened.take();
  if (mark) project.in_use = std::move(*mark);  // the mark taken before the open
  auto info = read_info(project);
  if (!info) return failed(info.error());

  {
    Held held = call.hold();
    // Tested again because the shared state may have changed while the lock was free.
    if (!held) return held.refusal();
    held.slot() = std::move(project);
  }
  remember_recent(env, info.value());
  return json_reply(to_json(info.value()));
}

// Saves to the new path and puts the result in the slot, all under one hold. An error before the
// slot is assigned returns without replacing the open project.
ChannelReply project_save_as(Call& call) {
  ArgDecoder args(call.req, "project_save_as");
  const std::string requested = args.text("path");
  if (args.failed()) return args.failure();
  if (has_nul(requested)) return error_reply(kInvalidName);

  std::optional<std::string> old_file;
  bool copied = false;
  ProjectInfo info;
  {
    Held held = call.hold();
    if (!held) return held.refusal();
    Project& current = *held.project();
    // Copied now, because current refers into the slot and will name the new project once that is
    // assigned.
    if (current.untitled) old_file = current.path;
    const std::string target =
        has_extension(requested) ? requested : with_extension(requested, "taksorajt");
    // False when the project is saved onto its own file; deleting old_file would then remove the
    // file just saved.
    copied = !same_file(current.path, target);
    auto saved = save_project_as(current, target);
    if (!saved) return failed(saved.error());
    Project project = saved.take();
    auto summary = read_info(project);
    if (!summary) return failed(summary.error());
    info = summary.take();
    held.slot() = std::move(project);  // closes the old file
  }
  if (old_file && copied) delete_file(*old_file);  // a failed delete is ignored
  remember_recent(call.env, info);
  return json_reply(to_json(info));
}

ChannelReply project_close(Call& call) {
  ArgDecoder args(call.req, "project_close");
  const bool discard = args.boolean("discard");
  if (args.failed()) return args.failure();

  Held held = call.hold();
  if (!held) return held.refusal();
  if (!held.project()) return null_reply();
  std::optional<Project> project = std::move(held.slot());
  // Moving from an optional leaves it engaged, so without this reset project() would still report
  // an open project.
  held.slot().reset();
  const std::string path = project->path;
  const bool untitled = project->untitled;
  project.reset();  // closes the connection
  // A project that is not untitled is only closed, whatever discard says. If the delete fails, the
  // project is closed all the same.
  if (discard && untitled) {
    if (auto e = delete_file(path)) return error_reply(*e);
  }
  return null_reply();
}

ChannelReply project_info(Call& call) {
  Held held = call.hold();
  if (!held) return held.refusal();
  // Needs::Lock does not demand a project, so having none open is answered with null rather than
  // an error.
  if (!held.project()) return null_reply();
  auto info = read_info(*held.project());
  if (!info) return failed(info.error());
  return json_reply(to_json(info.value()));
}

// Must not call hold(): its table row is Needs::Nothing, for which Held throws.
ChannelReply recovery_discard(Call& call) {
  ArgDecoder args(call.req, "recovery_discard");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();
  if (has_nul(path)) return error_reply(kInvalidName);

  const FolderResult dir = recovery_dir(call.env);
  if (!dir.ok()) return error_reply(dir.error);
  const Canonical folder = canonicalize(dir.path);
  if (!folder.ok()) return error_reply(folder.error);
  const Canonical file = canonicalize(path);
  if (!file.ok()) return error_reply(file.error);
  // Both sides went through canonicalize, so they are compared in the same form, and the path
  // tested is the one deleted.
  if (!path_starts_with(file.path, folder.path))
    return error_reply("Hanya file pemulihan yang bisa dibuang dari sini.");
  if (auto e = delete_file(file.path)) return error_reply(*e);
  return null_reply();
}

// Like recovery_discard it runs without the lock; it works on the user's recent list, not on the
// open project.
ChannelReply recent_remove(Call& call) {
  ArgDecoder args(call.req, "recent_remove");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();
  remove_recent(call.env, path);
  return null_reply();
}

}  // namespace tj::cmd
