// The bodies of the sixteen commands, each decoding
// its own arguments. Internal to src/commands; the channel reaches them only
// through invoke_handler (dispatcher.h).
#pragma once

#include "app/channel.h"
#include "app/host_env.h"
#include "commands/app_state.h"

namespace tj::cmd {

// Fixed error texts shared by several commands.
inline constexpr const char* kPoisonedLifecycle = "poisoned lock: another task failed inside";
inline constexpr const char* kPoisonedData = "Status aplikasi rusak, mulai ulang aplikasi.";
inline constexpr const char* kNoProject = "Belum ada file proyek yang dibuka.";

using Handler = ChannelReply (*)(AppState&, const HostEnv&, const ChannelRequest&);

ChannelReply app_startup(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_new(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_open(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_save_as(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_close(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_info(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply recovery_discard(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_entries(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_put(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_replace_ns(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_set_title(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_put_blob(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply project_get_blob(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply recent_remove(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply export_write(AppState&, const HostEnv&, const ChannelRequest&);
ChannelReply read_file_bytes(AppState&, const HostEnv&, const ChannelRequest&);

inline ChannelReply null_reply() { return json_reply("null"); }

}  // namespace tj::cmd
