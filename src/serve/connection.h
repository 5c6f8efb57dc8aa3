// One accepted connection of the loopback host as the HTTP library's
// stream. Every read is bounded twice: by an idle timeout and by the deadline
// of the request in progress, so a client that drips bytes cannot hold a
// worker. The header block of each request is kept as it arrived.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace tj {

using Clock = std::chrono::steady_clock;

class HttpConnection : public httplib::Stream {
 public:
  HttpConnection(int fd, std::chrono::milliseconds idle_timeout,
                 std::chrono::milliseconds write_timeout);
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

  // Waits until the next request's first byte is there; false when the peer
  // closed, nothing came within `idle`, or `stop()` answered true.
  template <typename Stop>
  bool wait_for_request(std::chrono::milliseconds idle, Stop stop) {
    const Clock::time_point until = Clock::now() + idle;
    while (start_ == end_) {
      if (stop() || Clock::now() >= until) return false;
      int ready = poll_in(std::chrono::milliseconds(100));
      if (ready < 0) return false;
      if (ready > 0 && fill() <= 0) return false;
    }
    return true;
  }

  // A new request begins: its header block is kept from here, and reading
  // it must be done by `deadline`.
  void begin_request(Clock::time_point deadline);
  void set_deadline(Clock::time_point deadline) { deadline_ = deadline; }
  const std::string& header_block() const { return header_block_; }

  // A read ran out of time or the header block grew too long: the
  // connection cannot carry another request.
  bool failed() const { return failed_; }

  // Whether the peer has gone away (for a request that waits long).
  bool peer_gone() const;

 private:
  int poll_in(std::chrono::milliseconds wait) const;
  ssize_t fill();
  void keep_header_bytes(const char* p, size_t n);

  int fd_;
  std::chrono::milliseconds idle_timeout_, write_timeout_;
  Clock::time_point deadline_ = Clock::time_point::max();
  char buffer_[16 * 1024];
  size_t start_ = 0, end_ = 0;
  bool in_header_ = false;
  std::string header_block_;
  bool failed_ = false;
};

}  // namespace tj
