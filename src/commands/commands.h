// The bodies of the sixteen commands and what each gets from the
// dispatcher. Internal to src/commands; the channel reaches them only
// through invoke_handler (dispatcher.h).
#pragma once

#include <optional>
#include <string_view>

#include "commands/app_state.h"
#include "commands/channel.h"
#include "user/host_env.h"

namespace tj::cmd {

// Fixed error texts shared by several commands.
inline constexpr const char* kPoisonedLifecycle = "poisoned lock: another task failed inside";
inline constexpr const char* kPoisonedData = "Status aplikasi rusak, mulai ulang aplikasi.";
inline constexpr const char* kNoProject = "Belum ada file proyek yang dibuka.";
inline constexpr const char* kInvalidName = "Nama file tidak valid.";
inline constexpr const char* kOpenElsewhere =
    "Proyek ini sedang terbuka di jendela Taksora Jalantara lain. Tutup proyek di jendela itu "
    "dulu, lalu buka lagi di sini.";

// What a command needs of the shared state once it takes the lock (a column
// of the command table; Call::hold checks it).
enum class Needs {
  Nothing,      // never takes the lock
  Peek,         // takes it briefly; a damaged lock counts as no project open
  Lock,         // an undamaged lock (lifecycle text)
  OpenProject,  // an undamaged lock (lifecycle text) and an open project
  ProjectData,  // an undamaged lock (data text) and an open project
};

// The lock held for one command, with the table's needs checked. When they
// are not met nothing is held and refusal() is the reply.
class Held {
 public:
  Held(AppState& state, std::string_view command, Needs needs);
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  explicit operator bool() const { return !refusal_; }
  const ChannelReply& refusal() const { return *refusal_; }

  // The open project, null when none is open (or, for Needs::Peek, when the
  // lock is damaged). Never null for the needs that require a project.
  Project* project() { return usable_ && state_.project ? &*state_.project : nullptr; }
  // The shared state's project slot, to replace or empty it.
  std::optional<Project>& slot() { return state_.project; }
  void release() { lock_.reset(); }

 private:
  AppState& state_;
  std::optional<StateLock> lock_;
  std::optional<ChannelReply> refusal_;
  bool usable_ = true;
};

// One command call as the dispatcher hands it to the body.
struct Call {
  AppState& state;
  const HostEnv& env;
  const ChannelRequest& req;
  std::string_view name;
  Needs needs;

  // Takes the lock; the body calls it after decoding its arguments.
  Held hold() { return Held(state, name, needs); }
};

using Handler = ChannelReply (*)(Call&);

ChannelReply app_startup(Call&);
ChannelReply project_new(Call&);
ChannelReply project_open(Call&);
ChannelReply project_save_as(Call&);
ChannelReply project_close(Call&);
ChannelReply project_info(Call&);
ChannelReply recovery_discard(Call&);
ChannelReply project_entries(Call&);
ChannelReply project_put(Call&);
ChannelReply project_replace_ns(Call&);
ChannelReply project_set_title(Call&);
ChannelReply project_put_blob(Call&);
ChannelReply project_get_blob(Call&);
ChannelReply recent_remove(Call&);
ChannelReply export_write(Call&);
ChannelReply read_file_bytes(Call&);

inline ChannelReply null_reply() { return json_reply("null"); }
// The store's error as the command's reply.
ChannelReply failed(const ProjectError& error);
// Whether a path from the page holds a NUL byte, which no file name can.
inline bool has_nul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

}  // namespace tj::cmd
