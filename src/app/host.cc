/*
 * Routes command channel requests. Names starting with "svc." must be granted by service_granted,
 * have their JSON arguments parsed and then act on the platform layer through Host::services; all
 * other names go to invoke_handler with the host's state. Either way the answer, errors included,
 * goes through the `respond` callback.
 */
#include "app/host.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "commands/dispatcher.h"
#include "commands/percent.h"

namespace tj {
namespace {

using nlohmann::json;

std::string refused_text(std::string_view operation) {
  return "Operasi tidak diizinkan: " + std::string(operation);
}

// Missing or null filters give an empty list, while nullopt means malformed input. A single bad
// entry rejects the whole list.
std::optional<std::vector<FileFilter>> decode_filters(const json& args) {
  std::vector<FileFilter> filters;
  if (!args.contains("filters") || args["filters"].is_null()) return filters;
  if (!args["filters"].is_array()) return std::nullopt;
  for (const auto& f : args["filters"]) {
    if (!f.is_object() || !f.value("name", json()).is_string() ||
        !f.value("extensions", json()).is_array())
      return std::nullopt;
    FileFilter filter{f["name"].get<std::string>(), {}};
    for (const auto& e : f["extensions"]) {
      if (!e.is_string()) return std::nullopt;
      filter.extensions.push_back(e.get<std::string>());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

// An absent or non-string argument reads as an empty string, not as an error.
std::string text_arg(const json& args, const char* key) {
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void handle_service(Host& host, const ChannelRequest& req, const json& args,
                    const std::function<void(ChannelReply)>& respond) {
  const std::string& op = req.name;
  if (op == "svc.dialog.open" || op == "svc.dialog.save") {
    auto filters = decode_filters(args);
    if (!filters) return respond(error_reply(undecodable_text(op, "filters", ""), kUndecodable));
    DialogRequest d;
    d.save = op == "svc.dialog.save";
    d.title = text_arg(args, "title");
    d.default_path = text_arg(args, "defaultPath");
    d.filters = std::move(*filters);
    // The callback holds its own copy of `respond`, as the dialog may answer after this function
    // has returned. No path is sent as null, and bytes that are not valid UTF-8 are replaced
    // because dump() would otherwise throw.
    host.services.pick_file(d, [respond](std::optional<std::string> path) {
      respond(json_reply(path ? json(*path).dump(-1, ' ', false, json::error_handler_t::replace)
                              : "null"));
    });
    return;
  }
  if (op == "svc.opener.open_url") {
    std::string url = text_arg(args, "url");
    if (!openable_url(url)) return respond(error_reply(refused_text(op), kRefused));
    host.services.open_url(url);
    return respond(json_reply("null"));
  }
  if (op == "svc.window.set_title") {
    host.services.set_title(text_arg(args, "title"));
    return respond(json_reply("null"));
  }
  if (op == "svc.window.set_theme") {
    std::string theme = text_arg(args, "theme");
    // Any other value becomes "", the third theme value set_theme accepts.
    if (theme != "light" && theme != "dark") theme.clear();
    host.services.set_theme(theme);
    return respond(json_reply("null"));
  }
  if (op == "svc.window.destroy") {
    // Answer first: destroy() takes down the window that is waiting for the reply.
    respond(json_reply("null"));
    host.services.destroy();
    return;
  }
  if (op == "svc.event.listen" || op == "svc.event.unlisten") {
    // Other event names are acknowledged but change nothing.
    if (text_arg(args, "event") == "close-requested")
      host.close_listener = op == "svc.event.listen";
    return respond(json_reply("null"));
  }
  respond(error_reply(refused_text(op), kRefused));
}

}  // namespace

bool openable_url(std::string_view url) {
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:", "tel:"};
  for (auto s : kSchemes) {
    if (url.size() <= s.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < s.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(url[i])) == s[i];
    if (same) return true;
  }
  return false;
}

std::optional<std::string> channel_command_from_path(std::string_view path) {
  constexpr std::string_view kPrefix = "/ipc/";
  if (path.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  // "/ipc/project%5Fopen" yields "project_open"; a bare "/ipc/" yields nullopt.
  std::optional<std::string> name = percent_decode(path.substr(kPrefix.size()), BadEscape::Keep);
  if (!name || name->empty()) return std::nullopt;
  return name;
}

void handle_channel(Host& host, const ChannelRequest& req,
                    std::function<void(ChannelReply)> respond) {
  if (req.name.rfind("svc.", 0) == 0) {
    // The grant is checked before the body is parsed.
    if (!service_granted(req.name)) return respond(error_reply(refused_text(req.name), kRefused));
    json args = json::object();
    if (!req.raw) {
      // An empty body counts as {}. Exceptions are off, so bad JSON comes back as a discarded
      // value.
      args = json::parse(req.body.empty() ? std::string("{}") : req.body, nullptr, false);
      if (args.is_discarded() || !args.is_object())
        return respond(error_reply(undecodable_text(req.name, "args", ""), kUndecodable));
    }
    return handle_service(host, req, args, respond);
  }
  std::optional<ChannelReply> reply = invoke_handler(host.state, host.env, req);
  if (!reply) return respond(error_reply(unknown_command_text(req.name), kUnknownCommand));
  respond(std::move(*reply));
}

}  // namespace tj
