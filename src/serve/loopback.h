// The HTTP side of the loopback test host.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "serve/server.h"

namespace tj {

class Loopback {
 public:
  Loopback(Host& host, std::string token);
  int bind(int port);  // the bound port, or -1
  void serve();        // until stop()
  void stop();
  const std::string& token() const { return token_; }

 private:
  bool allowed(const httplib::Request& req, httplib::Response& res);
  bool admitted(const httplib::Request& req, httplib::Response& res);
  void install_routes();
  void install_platform();

  Host& host_;
  std::string token_;
  int port_ = 0;
  Server server_;
  std::mutex commands_;  // commands run one at a time, as on a main thread

  // What the page set or asked, for the tests; guarded by commands_.
  std::deque<std::optional<std::string>> dialog_answers_;
  std::vector<std::string> dialog_log_;  // JSON of each dialog request
  std::vector<std::string> opened_;
  std::string title_, theme_;
  bool destroyed_ = false;

  std::mutex events_mutex_;
  std::condition_variable events_cv_;
  std::vector<std::string> events_;  // every event since start, in order
  bool stopping_ = false;
};

}  // namespace tj
