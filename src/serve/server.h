// The HTTP server of the loopback host: the library's request handling over
// connections of our own (connection.h), a thread for every open connection
// up to a cap, so idle keep-alive connections and long polls never starve a
// command, and connections that end with a refusal instead of reading what
// the client still sends.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

#include "serve/connection.h"

namespace tj {

struct ServerLimits {
  std::chrono::milliseconds keep_alive{5000};  // idle wait for the next request
  // What the Keep-Alive header announces: well inside `keep_alive`, so a client that
  // reuses its connection late (a loaded machine, a coarse timer) still meets an open one.
  std::chrono::seconds keep_alive_announced{3};
  std::chrono::milliseconds header_deadline{5000};  // request line and headers
  std::chrono::milliseconds read_idle{5000};        // silence inside a request
  std::chrono::milliseconds write_timeout{5000};
  std::size_t body_bytes_per_second = 8u << 20;  // the slowest body that is waited for
  std::size_t max_connections = 256;
  std::size_t requests_per_connection = 1000;
};

class Server : public httplib::Server {
 public:
  explicit Server(ServerLimits limits = {});

  // The connection of the request this thread is handling, or null.
  static HttpConnection* connection();
  // The reply now being made is the connection's last: nothing more of
  // this request's body is read.
  static void close_after_reply();

 private:
  bool process_and_close_socket(socket_t sock) override;

  ServerLimits limits_;
};

}  // namespace tj
