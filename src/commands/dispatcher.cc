#include "commands/dispatcher.h"

#include <exception>
#include <string_view>

#include "commands/commands.h"
#include "store/utf8.h"

namespace tj {
namespace {

struct CommandEntry {
  std::string_view name;
  cmd::Handler handler;
};

constexpr CommandEntry kCommands[] = {
    {"app_startup", cmd::app_startup},
    {"project_new", cmd::project_new},
    {"project_open", cmd::project_open},
    {"project_save_as", cmd::project_save_as},
    {"project_close", cmd::project_close},
    {"project_info", cmd::project_info},
    {"recovery_discard", cmd::recovery_discard},
    {"project_entries", cmd::project_entries},
    {"project_put", cmd::project_put},
    {"project_replace_ns", cmd::project_replace_ns},
    {"project_set_title", cmd::project_set_title},
    {"project_put_blob", cmd::project_put_blob},
    {"project_get_blob", cmd::project_get_blob},
    {"recent_remove", cmd::recent_remove},
    {"export_write", cmd::export_write},
    {"read_file_bytes", cmd::read_file_bytes},
};

}  // namespace

std::string internal_fault_text(std::string_view detail) {
  std::string text = "Terjadi kesalahan internal di aplikasi";
  if (!detail.empty()) {
    text += ": ";
    text += utf8_lossy(detail);
  } else {
    text += '.';
  }
  return text;
}

std::optional<ChannelReply> invoke_handler(AppState& state, const HostEnv& env,
                                           const ChannelRequest& req) {
  for (const CommandEntry& c : kCommands) {
    if (c.name != req.name) continue;
    try {
      return c.handler(state, env, req);
    } catch (const std::exception& e) {
      return error_reply(internal_fault_text(e.what()));
    } catch (...) {
      return error_reply(internal_fault_text({}));
    }
  }
  return std::nullopt;
}

}  // namespace tj
