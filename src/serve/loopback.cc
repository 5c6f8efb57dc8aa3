#include "serve/loopback.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/bundle.h"
#include "app/page_object.h"

namespace tj {
namespace {

using nlohmann::json;

constexpr char kCookie[] = "tj_session";
constexpr char kPageObjectPath[] = "/__rv/page.js";

// Same length and content, without an early exit.
bool same_secret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string cookie_value(const httplib::Request& req, const std::string& name) {
  std::string cookies = req.get_header_value("Cookie");
  std::size_t pos = 0;
  while (pos < cookies.size()) {
    std::size_t end = cookies.find(';', pos);
    if (end == std::string::npos) end = cookies.size();
    std::string part = cookies.substr(pos, end - pos);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
    pos = end + 1;
  }
  return {};
}

void send_reply(httplib::Response& res, const ChannelReply& reply) {
  res.status = reply.status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(reply.body, reply.raw ? "application/octet-stream" : "application/json");
}

std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

Loopback::Loopback(Host& host, std::string token) : host_(host), token_(std::move(token)) {
  install_platform();
  install_routes();
}

int Loopback::bind(int port) {
  port_ = port > 0 ? (server_.bind_to_port("127.0.0.1", port) ? port : -1)
                   : server_.bind_to_any_port("127.0.0.1");
  return port_;
}

void Loopback::serve() { server_.listen_after_bind(); }

void Loopback::stop() {
  {
    std::lock_guard<std::mutex> lock(events_mutex_);
    stopping_ = true;
  }
  events_cv_.notify_all();
  server_.stop();
}

// Scripted stand-ins for the window's services.
void Loopback::install_platform() {
  host_.services.pick_file = [this](const DialogRequest& d,
                                    std::function<void(std::optional<std::string>)> done) {
    json filters = json::array();
    for (const auto& f : d.filters)
      filters.push_back({{"name", f.name}, {"extensions", f.extensions}});
    dialog_log_.push_back(dump({{"kind", d.save ? "save" : "open"},
                                {"title", d.title},
                                {"defaultPath", d.default_path},
                                {"filters", filters}}));
    std::optional<std::string> answer;
    if (!dialog_answers_.empty()) {
      answer = dialog_answers_.front();
      dialog_answers_.pop_front();
    }
    done(answer);
  };
  host_.services.open_url = [this](const std::string& url) { opened_.push_back(url); };
  host_.services.set_title = [this](const std::string& t) { title_ = t; };
  host_.services.set_theme = [this](const std::string& t) { theme_ = t; };
  host_.services.destroy = [this] { destroyed_ = true; };
}

bool Loopback::allowed(const httplib::Request& req, httplib::Response& res) {
  auto refuse = [&res](const char* why) {
    res.status = 403;
    res.set_content(dump(json(std::string("Akses ditolak: ") + why)), "application/json");
    return false;
  };
  const std::string host = req.get_header_value("Host");
  const std::string port = std::to_string(port_);
  if (host != "127.0.0.1:" + port && host != "localhost:" + port)
    return refuse("host tidak dikenal");
  if (req.has_header("Origin")) {
    const std::string origin = req.get_header_value("Origin");
    if (origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port)
      return refuse("asal permintaan lain");
  }
  if (req.has_param("token")) {
    if (!same_secret(req.get_param_value("token"), token_)) return refuse("token salah");
    res.set_header("Set-Cookie",
                   std::string(kCookie) + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict");
    return true;
  }
  if (same_secret(cookie_value(req, kCookie), token_)) return true;
  if (req.has_header("x-tj-token") && same_secret(req.get_header_value("x-tj-token"), token_))
    return true;
  return refuse("token tidak ada");
}

void Loopback::install_routes() {
  server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return allowed(req, res) ? httplib::Server::HandlerResponse::Unhandled
                             : httplib::Server::HandlerResponse::Handled;
  });

  server_.Post(R"(/ipc/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    auto name = channel_command_from_path(req.path);
    if (!name) return send_reply(res, error_reply(unknown_command_text(""), kUnknownCommand));
    ChannelRequest creq;
    creq.name = *name;
    const std::string type = req.get_header_value("Content-Type");
    creq.raw = type.rfind("application/json", 0) != 0;
    creq.body = req.body;
    if (!creq.raw && creq.body.empty()) creq.body = "{}";
    for (const auto& [key, value] : req.headers) {
      std::string lower = key;
      for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      creq.headers.emplace_back(lower, value);
    }
    std::lock_guard<std::mutex> lock(commands_);
    std::optional<ChannelReply> reply;
    handle_channel(host_, creq, [&reply](ChannelReply r) { reply = std::move(r); });
    send_reply(res, reply ? *reply : error_reply("Perintah tidak menjawab."));
  });

  server_.Get(kPageObjectPath, [](const httplib::Request&, httplib::Response& res) {
    res.set_content(page_object_script(true), "text/javascript");
  });

  // Every page sees every event after the one it saw last, so a page that
  // went away takes none from the page that is there now.
  server_.Get("/__rv/events", [this](const httplib::Request& req, httplib::Response& res) {
    long long after =
        req.has_param("after") ? std::atoll(req.get_param_value("after").c_str()) : -1;
    std::unique_lock<std::mutex> lock(events_mutex_);
    if (after >= 0)
      events_cv_.wait_for(lock, std::chrono::seconds(20), [&] {
        return stopping_ || static_cast<long long>(events_.size()) > after;
      });
    json out = {{"next", events_.size()}, {"events", json::array()}};
    for (std::size_t i = after < 0 ? events_.size() : static_cast<std::size_t>(after);
         i < events_.size(); ++i)
      out["events"].push_back(events_[i]);
    res.set_header("Cache-Control", "no-store");
    res.set_content(dump(out), "application/json");
  });

  // Test endpoints: queue dialog answers, read what the page set, close.
  server_.Post("/__test/dialog", [this](const httplib::Request& req, httplib::Response& res) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("answer") ||
        !(body["answer"].is_null() || body["answer"].is_string())) {
      res.status = 400;
      return res.set_content(dump("answer: teks atau null"), "application/json");
    }
    std::lock_guard<std::mutex> lock(commands_);
    if (body["answer"].is_null())
      dialog_answers_.push_back(std::nullopt);
    else
      dialog_answers_.push_back(body["answer"].get<std::string>());
    res.set_content("null", "application/json");
  });

  server_.Get("/__test/state", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(commands_);
    json dialogs = json::array();
    for (const auto& d : dialog_log_) dialogs.push_back(json::parse(d));
    res.set_content(dump({{"title", title_},
                          {"theme", theme_.empty() ? json(nullptr) : json(theme_)},
                          {"destroyed", destroyed_},
                          {"closeListener", host_.close_listener},
                          {"pendingDialogs", dialog_answers_.size()},
                          {"dialogs", dialogs},
                          {"opened", opened_}}),
                    "application/json");
  });

  server_.Post("/__test/close-request", [this](const httplib::Request&, httplib::Response& res) {
    bool listener;
    {
      std::lock_guard<std::mutex> lock(commands_);
      listener = host_.close_listener;
      if (!listener) destroyed_ = true;  // nobody asked to hear it: the window just closes
    }
    if (listener) {
      std::lock_guard<std::mutex> lock(events_mutex_);
      events_.push_back("close-requested");
    }
    events_cv_.notify_all();
    res.set_content(listener ? "\"delivered\"" : "\"destroyed\"", "application/json");
  });

  server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    BundleResponse file = bundle_serve(req.path);
    // The page object goes into top-level documents only.
    const std::string dest = req.get_header_value("Sec-Fetch-Dest");
    if (file.key == "/index.html" && (dest.empty() || dest == "document")) {
      file.body = with_page_object_tag(file.body, kPageObjectPath);
      if (dest == "document") {
        std::lock_guard<std::mutex> lock(commands_);
        host_.close_listener = false;  // a new page registers again
      }
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_content(file.body, file.content_type);
  });
}

}  // namespace tj
