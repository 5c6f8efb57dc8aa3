// Project lifecycle and recovery commands, and recent_remove.
#include <filesystem>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/recent.h"
#include "commands/recovery.h"
#include "store/fs_util.h"

namespace fs = std::filesystem;

namespace tj::cmd {
namespace {
ChannelReply failed(const ProjectError& e) { return error_reply(project_error_text(e)); }
}  // namespace

ChannelReply app_startup(AppState& state, const HostEnv& env, const ChannelRequest&) {
  Startup startup;
  startup.version = APP_VERSION;
  startup.recent = load_recent(env);
  for (Recent& r : startup.recent) r.exists = is_regular_file(r.path);

  std::optional<std::string> open_path;
  {
    StateLock lock(state, "app_startup");
    if (!lock.damaged() && state.project) open_path = state.project->path;
  }
  startup.recovery = scan_recovery(env, open_path);
  startup.open_path = find_open_path(env.args);
  return json_reply(to_json(startup));
}

ChannelReply project_new(AppState& state, const HostEnv& env, const ChannelRequest&) {
  const FolderResult dir = recovery_dir(env);
  if (!dir.ok()) return error_reply(dir.error);
  const std::string path =
      (fs::path(dir.path) / ("proyek-" + std::to_string(now_ms()) + ".taksorajt")).string();
  auto created = create_project(path);
  if (!created) return failed(created.error());
  Project project = created.take();
  auto info = read_info(project);
  if (!info) return failed(info.error());  // `project` is released on return

  StateLock lock(state, "project_new");
  if (lock.damaged()) return error_reply(kPoisonedLifecycle);
  state.project = std::move(project);  // releases the previous project
  lock.unlock();
  return json_reply(to_json(info.value()));
}

ChannelReply project_open(AppState& state, const HostEnv& env, const ChannelRequest& req) {
  ArgDecoder args(req, "project_open");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();

  std::optional<std::string> recovery;
  if (const FolderResult dir = recovery_dir(env); dir.ok()) {
    if (Canonical c = canonicalize(dir.path); c.ok()) recovery = c.path;
  }
  const Canonical requested = canonicalize(path);
  const bool untitled = recovery && requested.ok() && path_starts_with(requested.path, *recovery);

  auto opened = open_project(path, untitled);
  if (!opened) return failed(opened.error());
  Project project = opened.take();
  auto info = read_info(project);
  if (!info) return failed(info.error());

  {
    StateLock lock(state, "project_open");
    if (lock.damaged()) return error_reply(kPoisonedLifecycle);
    state.project = std::move(project);
  }
  remember_recent(env, info.value());
  return json_reply(to_json(info.value()));
}

ChannelReply project_save_as(AppState& state, const HostEnv& env, const ChannelRequest& req) {
  ArgDecoder args(req, "project_save_as");
  const std::string requested = args.text("path");
  if (args.failed()) return args.failure();

  std::optional<std::string> old_file;
  bool copied = false;
  ProjectInfo info;
  {
    StateLock lock(state, "project_save_as");
    if (lock.damaged()) return error_reply(kPoisonedLifecycle);
    if (!state.project) return error_reply(kNoProject);
    Project& current = *state.project;
    if (current.untitled) old_file = current.path;
    const std::string target =
        has_extension(requested) ? requested : with_extension(requested, "taksorajt");
    copied = !same_file(current.path, target);
    auto saved = save_project_as(current, target);
    if (!saved) return failed(saved.error());
    Project project = saved.take();
    auto summary = read_info(project);
    if (!summary) return failed(summary.error());
    info = summary.take();
    state.project = std::move(project);  // closes the old file
  }
  if (old_file && copied) delete_file(*old_file);  // a failed delete is ignored
  remember_recent(env, info);
  return json_reply(to_json(info));
}

ChannelReply project_close(AppState& state, const HostEnv&, const ChannelRequest& req) {
  ArgDecoder args(req, "project_close");
  const bool discard = args.boolean("discard");
  if (args.failed()) return args.failure();

  StateLock lock(state, "project_close");
  if (lock.damaged()) return error_reply(kPoisonedLifecycle);
  if (!state.project) return null_reply();
  std::optional<Project> project = std::move(state.project);
  state.project.reset();
  const std::string path = project->path;
  const bool untitled = project->untitled;
  project.reset();  // closes the connection
  if (discard && untitled) {
    if (auto e = delete_file(path)) return error_reply(*e);
  }
  return null_reply();
}

ChannelReply project_info(AppState& state, const HostEnv&, const ChannelRequest&) {
  StateLock lock(state, "project_info");
  if (lock.damaged()) return error_reply(kPoisonedLifecycle);
  if (!state.project) return null_reply();
  auto info = read_info(*state.project);
  if (!info) return failed(info.error());
  return json_reply(to_json(info.value()));
}

ChannelReply recovery_discard(AppState&, const HostEnv& env, const ChannelRequest& req) {
  ArgDecoder args(req, "recovery_discard");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();

  const FolderResult dir = recovery_dir(env);
  if (!dir.ok()) return error_reply(dir.error);
  const Canonical folder = canonicalize(dir.path);
  if (!folder.ok()) return error_reply(folder.error);
  const Canonical file = canonicalize(path);
  if (!file.ok()) return error_reply(file.error);
  if (!path_starts_with(file.path, folder.path))
    return error_reply("Hanya file pemulihan yang bisa dibuang dari sini.");
  if (auto e = delete_file(file.path)) return error_reply(*e);
  return null_reply();
}

ChannelReply recent_remove(AppState&, const HostEnv& env, const ChannelRequest& req) {
  ArgDecoder args(req, "recent_remove");
  const std::string path = args.text("path");
  if (args.failed()) return args.failure();
  remove_recent(env, path);
  return null_reply();
}

}  // namespace tj::cmd
