/*
 * Moves one socket's bytes for the HTTP library, with a fixed buffer and time limits on reading.
 * After wait_for_request has seen a first byte, begin_request sets the deadline and starts
 * recording the header block, and read then serves from the buffer, refilling it when empty. A
 * failed refill or an overlong header block sets failed_, and later reads return -1. Writes bypass
 * the buffer and wait for the socket before each send.
 */
#include "serve/connection.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tj {
namespace {

constexpr size_t kHeaderBlockMax = 64 * 1024;

int poll_fd(int fd, short events, int timeout_ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return r;
    // A hang-up or error counts as ready, so that the recv or send that follows reports what
    // happened.
    return (p.revents & (events | POLLHUP | POLLERR)) ? 1 : 0;
  }
}

void address_of(const sockaddr_storage& addr, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (addr.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    port = ntohs(a.sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
    inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
    port = ntohs(a.sin6_port);
  }
  ip = text;
}

}  // namespace

HttpConnection::HttpConnection(int fd, std::chrono::milliseconds idle_timeout,
                               std::chrono::milliseconds write_timeout)
    : fd_(fd), idle_timeout_(idle_timeout), write_timeout_(write_timeout) {}

int HttpConnection::poll_in(std::chrono::milliseconds wait) const {
  return poll_fd(fd_, POLLIN, static_cast<int>(wait.count()));
}

// Overwrites the buffer, so call it only when start_ equals end_, as both callers check. End of
// stream or an error leaves the buffer empty.
ssize_t HttpConnection::fill() {
  for (;;) {
    ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
    if (n < 0 && errno == EINTR) continue;
    start_ = 0;
    end_ = n > 0 ? static_cast<size_t>(n) : 0;
    return n;
  }
}

// Buffered bytes come first, since poll sees only what is still in the kernel and would wait for
// more.
bool HttpConnection::is_readable() const { return start_ < end_ || poll_in(idle_timeout_) > 0; }

bool HttpConnection::is_writable() const {
  return poll_fd(fd_, POLLOUT, static_cast<int>(write_timeout_.count())) > 0;
}

ssize_t HttpConnection::read(char* ptr, size_t size) {
  if (failed_) return -1;
  // The deadline matters only when new bytes are needed; those already buffered are still handed
  // out after it.
  if (start_ == end_) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline_) {
      failed_ = true;
      return -1;
    }
    // The cast rounds down, so a millisecond is added below: with 0.4 ms left the wait is 1 ms,
    // not 0.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now);
    if (poll_in(std::min(left + std::chrono::milliseconds(1), idle_timeout_)) <= 0 || fill() <= 0) {
      failed_ = true;
      return -1;
    }
  }
  size_t n = std::min(size, end_ - start_);
  std::memcpy(ptr, buffer_ + start_, n);
  start_ += n;
  if (in_header_) keep_header_bytes(ptr, n);
  return static_cast<ssize_t>(n);
}

// The library reads the request line and headers a byte at a time, so the
// block ends exactly at its blank line.
void HttpConnection::keep_header_bytes(const char* p, size_t n) {
  header_block_.append(p, n);
  const size_t size = header_block_.size();
  // A blank line may end in CRLF or in a bare LF. This comes before the size test, so a block that
  // ends just past the limit still passes.
  if ((size >= 4 && header_block_.compare(size - 4, 4, "\r\n\r\n") == 0) ||
      (size >= 2 && header_block_.compare(size - 2, 2, "\n\n") == 0))
    in_header_ = false;
  else if (size > kHeaderBlockMax)
    failed_ = true;
}

ssize_t HttpConnection::write(const char* ptr, size_t size) {
  size_t done = 0;
  while (done < size) {
    if (!is_writable()) return -1;
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return, where SIGPIPE would end the process.
    ssize_t n = ::send(fd_, ptr + done, size - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

void HttpConnection::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  // On failure ip and port keep the caller's values.
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address_of(addr, ip, port);
}

void HttpConnection::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address_of(addr, ip, port);
}

// The buffer is left alone, because it already holds the new request's first bytes.
void HttpConnection::begin_request(Clock::time_point deadline) {
  deadline_ = deadline;
  header_block_.clear();
  in_header_ = true;
}

bool HttpConnection::peer_gone() const {
  pollfd p{fd_, POLLIN | POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
  char byte;
  // Readable can mean data or an orderly close. Peeking tells them apart without taking bytes from
  // the next read: 0 is the close.
  return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace tj
