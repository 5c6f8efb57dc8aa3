#include "serve/server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tj {
namespace {

struct Exchange {
  HttpConnection* connection = nullptr;
  bool close_after = false;
};

thread_local Exchange* t_exchange = nullptr;

// Threads are started as connections arrive, up to `cap`; beyond that a
// connection waits for one to finish.
class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(std::size_t cap) : cap_(cap) {}

  void enqueue(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ == cap_) {
      waiting_.push_back(std::move(fn));
      return;
    }
    ++running_;
    std::thread([this, fn = std::move(fn)]() mutable { run(std::move(fn)); }).detach();
  }

  void shutdown() override {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
  }

 private:
  void run(std::function<void()> fn) {
    for (;;) {
      fn();
      std::lock_guard<std::mutex> lock(mutex_);
      if (waiting_.empty()) {
        --running_;
        done_.notify_all();
        return;
      }
      fn = std::move(waiting_.front());
      waiting_.pop_front();
    }
  }

  const std::size_t cap_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t running_ = 0;
  std::deque<std::function<void()>> waiting_;
};

// After a refusal the client may still be sending: stop writing, discard a
// little of what comes so the reply is not lost to a reset, then close.
void close_lingering(int fd) {
  ::shutdown(fd, SHUT_WR);
  HttpConnection drain(fd, std::chrono::milliseconds(200), std::chrono::milliseconds(0));
  drain.begin_request(Clock::now() + std::chrono::seconds(1));
  char sink[16 * 1024];
  std::size_t left = 8u << 20;
  for (ssize_t n; left > 0 && (n = drain.read(sink, sizeof sink)) > 0;)
    left -= std::min(left, static_cast<std::size_t>(n));
}

}  // namespace

Server::Server(ServerLimits limits) : limits_(limits) {
  new_task_queue = [cap = limits_.max_connections] { return new ConnectionThreads(cap); };
  // What the library announces in its Keep-Alive header; the wait itself is ours.
  set_keep_alive_max_count(limits_.requests_per_connection);
  set_keep_alive_timeout(limits_.keep_alive_announced.count());
}

HttpConnection* Server::connection() { return t_exchange ? t_exchange->connection : nullptr; }

void Server::close_after_reply() {
  if (t_exchange) t_exchange->close_after = true;
}

bool Server::process_and_close_socket(socket_t sock) {
  HttpConnection connection(sock, limits_.read_idle, limits_.write_timeout);
  Exchange exchange{&connection};
  t_exchange = &exchange;
  bool ok = true;
  const auto stopped = [this] { return svr_sock_ == INVALID_SOCKET; };
  for (std::size_t served = 0; served < limits_.requests_per_connection; ++served) {
    if (!connection.wait_for_request(limits_.keep_alive, stopped)) break;
    connection.begin_request(Clock::now() + limits_.header_deadline);
    bool closed = false;
    const bool last = served + 1 == limits_.requests_per_connection;
    // Once the headers are in, the body has time in proportion to its size.
    ok = process_request(connection, last, closed, [&](httplib::Request& req) {
      const unsigned long long length =
          std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10);
      const auto body_time =
          std::chrono::milliseconds(length * 1000 / limits_.body_bytes_per_second);
      connection.set_deadline(Clock::now() + limits_.header_deadline + body_time);
    });
    if (!ok || closed || exchange.close_after || connection.failed()) break;
  }
  t_exchange = nullptr;
  if (exchange.close_after)
    close_lingering(sock);
  else
    ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace tj
