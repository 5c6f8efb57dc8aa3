#include "serve/loopback.h"

#include <algorithm>
#include <chrono>
#include <memory>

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
  // Differences are gathered with OR, so the loop takes as long for a mismatch in the first byte
  // as in the last, and timing does not show how much of a guess was right.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Returns the value of the first cookie with this name. In "a=1; tj_session=xyz" the second part
// loses its leading space and yields xyz. A missing cookie and an empty one both give an empty
// string.
std::string cookie_value(const httplib::Request& req, const std::string& name) {
  std::string cookies = req.get_header_value("Cookie");
  std::size_t pos = 0;
  while (pos < cookies.size()) {
    std::size_t end = cookies.find(';', pos);
    if (end == std::string::npos) end = cookies.size();
    std::string part = cookies.substr(pos, end - pos);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    // The equals sign belongs to the prefix, so a cookie named tj_session2 is not taken for
    // tj_session.
    if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
    pos = end + 1;
  }
  return {};
}

// Bytes go out as they are: through a provider the HTTP library does not
// compress them again on every request.
void send_bytes(httplib::Response& res, std::string body, const std::string& type) {
  if (body.empty()) return res.set_content(body, type);
  // The library calls the provider after the handler has returned. Shared ownership keeps the body
  // alive until then, where a reference to the parameter would dangle.
  auto held = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(held->size(), type,
                           [held](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             sink.write(held->data() + offset, length);
                             return true;
                           });
}

// Sends the entry's bytes without copying them. The provider keeps a reference to file and runs
// after this returns, so pass an entry that outlives the response, not a local copy.
void send_stored(httplib::Response& res, const BundleFile& file, const std::string& type) {
  res.set_content_provider(
      file.size, type, [&file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        sink.write(reinterpret_cast<const char*>(file.data) + offset, length);
        return true;
      });
}

void send_reply(httplib::Response& res, const ChannelReply& reply) {
  res.status = reply.status;
  // A command's answer holds for the moment it was asked, so no cache may replay it.
  res.set_header("Cache-Control", "no-store");
  send_bytes(res, reply.body, reply.raw ? "application/octet-stream" : "application/json");
}

// Whether Accept-Encoding names br without refusing it by q=0.
bool accepts_brotli(const httplib::Request& req) {
  const std::string accept = req.get_header_value("Accept-Encoding");
  std::size_t pos = 0;
  while (pos <= accept.size()) {
    // The last item has no comma after it; min turns npos into the end of the string.
    std::size_t end = std::min(accept.find(',', pos), accept.size());
    std::string item = accept.substr(pos, end - pos);
    // Blanks go first, so that "br; q=0" is matched by the ";q=0" search below. The name is
    // compared exactly, which means a lone * does not count as br.
    item.erase(
        std::remove_if(item.begin(), item.end(), [](char c) { return c == ' ' || c == '\t'; }),
        item.end());
    for (auto& c : item) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string name = item.substr(0, item.find(';'));
    // Offset 3 is the 0 after "q=". With br;q=0.000 nothing but zeros and dots follows, so br is
    // refused; with br;q=0.5 the 5 is found and br stays accepted.
    const bool refused = item.find(";q=0") != std::string::npos &&
                         item.find_first_not_of("0.", item.find(";q=0") + 3) == std::string::npos;
    if (name == "br" && !refused) return true;
    pos = end + 1;
  }
  return false;
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Names of the headers that arrived with an empty value; the HTTP library
// drops those, yet an empty value is not the same as none.
std::vector<std::string> empty_header_names(const std::string& block) {
  std::vector<std::string> names;
  std::size_t pos = block.find('\n');  // past the request line
  // pos stands on the line feed before the line to read. A block with the lines "X-A:" and "B: 1"
  // gives just x-a, and the closing blank line drops out because it has no colon.
  while (pos != std::string::npos && pos + 1 < block.size()) {
    std::size_t end = block.find('\n', pos + 1);
    std::string line =
        block.substr(pos + 1, (end == std::string::npos ? block.size() : end) - pos - 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t colon = line.find(':');
    if (colon != std::string::npos && colon > 0 &&
        line.find_first_not_of(" \t", colon + 1) == std::string::npos)
      names.push_back(lower(line.substr(0, colon)));
    pos = end;
  }
  return names;
}

// Largest request body: a stored model file (400 MiB) with room to spare.
constexpr std::size_t kBodyMax = 512u << 20;

// Invalid UTF-8 is replaced, since the default handler would throw and the texts logged here come
// from the page.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

// Host is held by reference and its services capture this object, so host must outlive the
// Loopback and its services must not be called once the Loopback is gone.
Loopback::Loopback(Host& host, std::string token) : host_(host), token_(std::move(token)) {
  install_platform();
  install_routes();
}

// A port of 0 or less lets the system pick a free one. port_ keeps the real number, since allowed
// builds the accepted Host and Origin from it.
int Loopback::bind(int port) {
  port_ = port > 0 ? (server_.bind_to_port("127.0.0.1", port) ? port : -1)
                   : server_.bind_to_any_port("127.0.0.1");
  return port_;
}

void Loopback::serve() { server_.listen_after_bind(); }

void Loopback::stop() {
  {
    // Changing the flag under the mutex keeps a waiter from testing it and falling asleep just
    // before the notify. Waiters are woken before the server stops, so their requests can end
    // early.
    std::lock_guard<std::mutex> lock(events_mutex_);
    stopping_ = true;
  }
  events_cv_.notify_all();
  server_.stop();
}

// Scripted stand-ins for the window's services.
void Loopback::install_platform() {
  // Calls done before returning, with the oldest queued answer; an empty queue gives the same
  // nullopt as a queued null. No lock is taken here, because the command route already holds
  // commands_ while it handles a command, and locking that mutex twice would deadlock.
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
  // Browsers leave Origin out of ordinary navigations, so its absence is accepted; when present,
  // it must be this host's own.
  if (req.has_header("Origin")) {
    const std::string origin = req.get_header_value("Origin");
    if (origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port)
      return refuse("asal permintaan lain");
  }
  // A token in the query decides alone: a wrong one is refused even beside a valid cookie. A right
  // one sets the cookie, so the page's later requests need no token in their address.
  if (req.has_param("token")) {
    if (!same_secret(req.get_param_value("token"), token_)) return refuse("token salah");
    // HttpOnly hides the token from page scripts, and SameSite=Strict keeps the browser from
    // sending it with requests started by other sites.
    res.set_header("Set-Cookie",
                   std::string(kCookie) + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict");
    return true;
  }
  if (same_secret(cookie_value(req, kCookie), token_)) return true;
  // Serves clients that keep no cookies and send the token with each request.
  if (req.has_header("x-tj-token") && same_secret(req.get_header_value("x-tj-token"), token_))
    return true;
  return refuse("token tidak ada");
}

// A refused request ends its connection, so its body is never read.
bool Loopback::admitted(const httplib::Request& req, httplib::Response& res) {
  auto refuse = [&res](int status, const char* text) {
    res.status = status;
    res.set_content(dump(json(text)), "application/json");
    // Body bytes left unread on a kept connection would be taken for the start of the next
    // request. The header tells the client, and the call below tells the server.
    res.set_header("Connection", "close");
    Server::close_after_reply();
    return false;
  };
  if (!allowed(req, res)) {
    res.set_header("Connection", "close");
    Server::close_after_reply();
    return false;
  }
  // A chunked body does not state its size up front, so it could not be held to the limit from the
  // headers.
  if (req.has_header("Transfer-Encoding"))
    return refuse(411, "Panjang isi permintaan harus disebutkan.");
  // The limit is 536870912 bytes, and a body of exactly that size passes. Testing for more than 12
  // characters first keeps the number far from overflowing strtoull.
  const std::string length = req.get_header_value("Content-Length");
  if (!length.empty() &&
      (length.size() > 12 || std::strtoull(length.c_str(), nullptr, 10) > kBodyMax))
    return refuse(413, "Isi permintaan terlalu besar.");
  return true;
}

void Loopback::install_routes() {
  // Checked as soon as the headers are in, before any byte of the body.
  server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Handled sends the response as admitted filled it in; Unhandled lets the request go on to the
    // routes.
    return admitted(req, res) ? httplib::Server::HandlerResponse::Unhandled
                              : httplib::Server::HandlerResponse::Handled;
  });
  // A client that sends Expect: 100-continue holds its body back until answered. It gets 100 to go
  // on, or the status that admitted has set.
  server_.set_expect_100_continue_handler(
      [this](const httplib::Request& req, httplib::Response& res) {
        return admitted(req, res) ? 100 : res.status;
      });
  server_.set_payload_max_length(kBodyMax);

  server_.Post(R"(/ipc/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    // The library has decoded req.path already; the name is decoded once,
    // from the path as sent.
    auto name = channel_command_from_path(req.target.substr(0, req.target.find('?')));
    // A path that yields no command name is still answered in the channel's own error form.
    if (!name) return send_reply(res, error_reply(unknown_command_text(""), kUnknownCommand));
    ChannelRequest creq;
    creq.name = *name;
    const std::string type = req.get_header_value("Content-Type");
    // Only the start is compared, so "application/json; charset=utf-8" counts as JSON. Other
    // types, and a missing Content-Type, make the body raw.
    creq.raw = type.rfind("application/json", 0) != 0;
    creq.body = req.body;
    // A JSON command without arguments may come with an empty body, which is not JSON; it is read
    // as an empty object.
    if (!creq.raw && creq.body.empty()) creq.body = "{}";
    for (const auto& [key, value] : req.headers) creq.headers.emplace_back(lower(key), value);
    // Adds back the headers sent with an empty value. Names already copied are skipped, so an
    // empty repeat does not compete with a real value.
    if (const HttpConnection* connection = Server::connection())
      for (auto& empty : empty_header_names(connection->header_block()))
        if (!creq.header(empty)) creq.headers.emplace_back(std::move(empty), std::string());
    // Taken once the request is built, and held through the callback, which may touch the dialog
    // queue and the recorded window state.
    std::lock_guard<std::mutex> lock(commands_);
    std::optional<ChannelReply> reply;
    // The callback writes to a local by reference, so it must run before handle_channel returns.
    // If it has not, the caller gets an error reply.
    handle_channel(host_, creq, [&reply](ChannelReply r) { reply = std::move(r); });
    send_reply(res, reply ? *reply : error_reply("Perintah tidak menjawab."));
  });

  server_.Get(kPageObjectPath, [](const httplib::Request&, httplib::Response& res) {
    res.set_content(page_object_script(true), "text/javascript");
  });

  // Every page sees every event after the one it saw last, so a page that
  // went away takes none from the page that is there now.
  server_.Get("/__rv/events", [this](const httplib::Request& req, httplib::Response& res) {
    // The number of events the page has seen, which is also the index of the next one. With three
    // stored, after=2 returns the third at once and next 3, while after=3 waits. Without the
    // parameter the page gets no events, just next as its starting point.
    long long after =
        req.has_param("after") ? std::atoll(req.get_param_value("after").c_str()) : -1;
    // A page that went away while waiting gives its thread back at once.
    const HttpConnection* connection = Server::connection();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock<std::mutex> lock(events_mutex_);
    // A new event or a stop wakes the wait early. The 250 ms slices are for what gives no signal:
    // a peer that left, or the 20 seconds running out.
    while (after >= 0 && !stopping_ && static_cast<long long>(events_.size()) <= after &&
           std::chrono::steady_clock::now() < until && !(connection && connection->peer_gone()))
      events_cv_.wait_for(lock, std::chrono::milliseconds(250));
    json out = {{"next", events_.size()}, {"events", json::array()}};
    for (std::size_t i = after < 0 ? events_.size() : static_cast<std::size_t>(after);
         i < events_.size(); ++i)
      out["events"].push_back(events_[i]);
    res.set_header("Cache-Control", "no-store");
    send_bytes(res, dump(out), "application/json");
  });

  // Test endpoints: queue dialog answers, read what the page set, close.
  server_.Post("/__test/dialog", [this](const httplib::Request& req, httplib::Response& res) {
    json body = json::parse(req.body, nullptr, false);
    // The order matters: contains and the lookups make sense only once the body is known to be an
    // object that has the key.
    if (body.is_discarded() || !body.is_object() || !body.contains("answer") ||
        !(body["answer"].is_null() || body["answer"].is_string())) {
      res.status = 400;
      return res.set_content(dump("answer: teks atau null"), "application/json");
    }
    std::lock_guard<std::mutex> lock(commands_);
    // A null takes its place in the queue, so the dialog whose turn it is gets no path and later
    // answers keep their order.
    if (body["answer"].is_null())
      dialog_answers_.push_back(std::nullopt);
    else
      dialog_answers_.push_back(body["answer"].get<std::string>());
    res.set_content("null", "application/json");
  });

  server_.Get("/__test/state", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(commands_);
    json dialogs = json::array();
    // The log holds JSON text, parsed again here so that the dialogs appear as objects and not as
    // quoted strings.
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
    // Copied out so that commands_ is released before events_mutex_ is taken; this route does not
    // hold both at once.
    bool listener;
    {
      std::lock_guard<std::mutex> lock(commands_);
      listener = host_.close_listener;
      if (!listener) destroyed_ = true;  // nobody asked to hear it: the window just closes
    }
    if (listener) {
      std::lock_guard<std::mutex> lock(events_mutex_);
      // The list grows and is not trimmed, because pages name their place in it by index; removing
      // old entries would shift those places.
      events_.push_back("close-requested");
    }
    events_cv_.notify_all();
    res.set_content(listener ? "\"delivered\"" : "\"destroyed\"", "application/json");
  });

  // This pattern matches any path, and the library tries routes in the order they were added, so
  // it has to stay after the other GET routes.
  server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "no-cache");
    const BundleFile& stored = bundle_resolve(req.path);
    // The page object goes into top-level documents only.
    const std::string dest = req.get_header_value("Sec-Fetch-Dest");
    // Clients that send no Sec-Fetch-Dest are treated as loading a document and get the page
    // object too.
    if (std::string_view(stored.key) == "/index.html" && (dest.empty() || dest == "document")) {
      BundleResponse file = bundle_serve(req.path);
      // Only an explicit document load resets the listener. A client without the header may just
      // be fetching the text, and must not undo what an open page has registered.
      if (dest == "document") {
        std::lock_guard<std::mutex> lock(commands_);
        host_.close_listener = false;  // a new page registers again
      }
      return send_bytes(res, with_page_object_tag(file.body, kPageObjectPath), file.content_type);
    }
    // Files are stored compressed with brotli: a client that reads br gets
    // them as stored.
    res.set_header("Vary", "Accept-Encoding");
    // An entry whose raw_size is 0 takes the route through bundle_serve below, whatever the client
    // accepts.
    if (accepts_brotli(req) && stored.raw_size > 0) {
      res.set_header("Content-Encoding", "br");
      return send_stored(res, stored, content_type_of(stored));
    }
    BundleResponse file = bundle_serve(req.path);
    send_bytes(res, std::move(file.body), file.content_type);
  });
}

}  // namespace tj
