/*
 * Runs a channel command by its exact name and turns an exception that escapes it into an error
 * reply. invoke_handler finds the table row and packs the state, environment, request and the
 * row's needs into a Call for the handler. When the handler calls hold(), the resulting Held
 * checks those needs against the shared state. A row's Needs thus decides whether its handler may
 * use project() without a null test, so the two have to be changed together.
 */
#include "commands/dispatcher.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "commands/commands.h"
#include "store/utf8.h"

namespace tj {
namespace {

using cmd::Needs;

struct CommandEntry {
  std::string_view name;
  Needs needs;
  cmd::Handler handler;
};

// project_close and project_info ask for Lock rather than OpenProject because their handlers
// answer null when no project is open.
constexpr CommandEntry kCommands[] = {
    {"app_startup", Needs::Peek, cmd::app_startup},
    {"project_new", Needs::Lock, cmd::project_new},
    {"project_open", Needs::Lock, cmd::project_open},
    {"project_save_as", Needs::OpenProject, cmd::project_save_as},
    {"project_close", Needs::Lock, cmd::project_close},
    {"project_info", Needs::Lock, cmd::project_info},
    {"recovery_discard", Needs::Nothing, cmd::recovery_discard},
    {"project_entries", Needs::ProjectData, cmd::project_entries},
    {"project_put", Needs::ProjectData, cmd::project_put},
    {"project_replace_ns", Needs::ProjectData, cmd::project_replace_ns},
    {"project_set_title", Needs::ProjectData, cmd::project_set_title},
    {"project_put_blob", Needs::ProjectData, cmd::project_put_blob},
    {"project_get_blob", Needs::ProjectData, cmd::project_get_blob},
    {"recent_remove", Needs::Nothing, cmd::recent_remove},
    {"export_write", Needs::Nothing, cmd::export_write},
    {"read_file_bytes", Needs::Nothing, cmd::read_file_bytes},
};

}  // namespace

namespace cmd {

Held::Held(AppState& state, std::string_view command, Needs needs) : state_(state) {
  // Thrown before anything is locked; invoke_handler turns it into an internal-error reply.
  if (needs == Needs::Nothing) throw std::logic_error("command takes no lock");
  lock_.emplace(state, command);
  if (state.damaged) {
    if (needs == Needs::Peek) {
      // The lock stays held and the bool test passes, but project() now gives null.
      usable_ = false;
      return;
    }
    refusal_ = error_reply(needs == Needs::ProjectData ? kPoisonedData : kPoisonedLifecycle);
  } else if ((needs == Needs::OpenProject || needs == Needs::ProjectData) && !state.project) {
    refusal_ = error_reply(kNoProject);
  }
  // A refusal holds nothing, so the handler can return it without blocking other commands.
  if (refusal_) lock_.reset();
}

ChannelReply failed(const ProjectError& error) { return error_reply(project_error_text(error)); }

}  // namespace cmd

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
      cmd::Call call{state, env, req, c.name, c.needs};
      return c.handler(call);
    } catch (const std::exception& e) {
      return error_reply(internal_fault_text(e.what()));
    } catch (...) {
      return error_reply(internal_fault_text({}));
    }
  }
  return std::nullopt;
}

}  // namespace tj
