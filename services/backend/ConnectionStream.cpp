/*
 * Reads and writes one client socket under a fixed deadline. ReadHead collects the request's head
 * in ahead_ without consuming it, so a following read hands out the same bytes from the start, and
 * further input comes through Fill once they are used up. Calls on the socket do not block; the
 * waiting is done in WaitFor. Finish comes last, after the answer is written. The descriptor is
 * not closed here and stays the caller's.
 */
#include "services/backend/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lh {

namespace {

/// A write may take this long even after the request's deadline, so an error answer still leaves.
constexpr auto kWriteGrace = std::chrono::seconds(5);
/// How long a finished connection waits for its client to close.
constexpr auto kLinger = std::chrono::seconds(1);

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET6) {
    // Ports are stored in network byte order, so they are converted before use.
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  } else {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  }
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}

bool ConnectionStream::WaitFor(short events, Clock::time_point until) const {
  for (;;) {
    // Rounded up, so "no time left" means the deadline has passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd waiting{fd_, events, 0};
    // The wait is cut into slices of at most a second, which also keeps the value within an int:
    // with 2500 ms left it polls for 1000, 1000 and 500.
    const int ready = ::poll(&waiting, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno != EINTR) return false;
    // A hang-up or socket error counts as ready, so that the next recv or send reports what
    // happened.
    if (ready > 0) return (waiting.revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

// When the wait ran into the deadline, errno says nothing about it, so callers look at the clock
// before they trust errno. EAGAIN after a successful wait is possible too, and they try again.
ssize_t ConnectionStream::Fill() {
  if (!WaitFor(POLLIN, deadline_)) return -1;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) ahead_.append(buffer, static_cast<size_t>(n));
    return n;
  }
}

ConnectionStream::Head ConnectionStream::ReadHead(size_t limit) {
  for (;;) {
    const size_t end = ahead_.find("\r\n\r\n");
    // The search comes before the size check because one receive may bring the body along: a
    // 60-byte head followed by 500 bytes of body still passes a limit of 100. The 4 counts the
    // blank line, so a match at 96 fits that limit and one at 97 does not.
    if (end != std::string::npos) return end + 4 <= limit ? Head::Complete : Head::TooLarge;
    if (ahead_.size() >= limit) return Head::TooLarge;
    const ssize_t n = Fill();
    if (n == 0) return Head::Closed;
    if (n < 0) {
      const bool late = Clock::now() >= deadline_;
      if (late) return Head::TimedOut;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return Head::Closed;
    }
  }
}

void ConnectionStream::Finish() {
  ::shutdown(fd_, SHUT_WR);
  // A fixed end time, separate from the request's deadline, which may already have passed; a
  // client that keeps sending cannot extend it.
  const auto until = Clock::now() + kLinger;
  char sink[4096];
  while (WaitFor(POLLIN, until)) {
    const ssize_t n = ::recv(fd_, sink, sizeof sink, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return;
  }
}

// Bytes read ahead count as readable, since the socket itself may stay silent once the whole
// request has been received.
bool ConnectionStream::is_readable() const { return offset_ < ahead_.size() || WaitFor(POLLIN, deadline_); }

bool ConnectionStream::is_writable() const { return WaitFor(POLLOUT, std::max(deadline_, Clock::now()) + kWriteGrace); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (offset_ >= ahead_.size()) {
    ahead_.clear();
    offset_ = 0;
    for (;;) {
      const ssize_t n = Fill();
      if (n > 0) break;
      if (n == 0) return 0;
      if (Clock::now() >= deadline_ || (errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
    }
  }
  // May return less than asked for; what does not fit stays buffered for the next call.
  const size_t count = std::min(size, ahead_.size() - offset_);
  std::memcpy(ptr, ahead_.data() + offset_, count);
  offset_ += count;
  return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  size_t sent = 0;
  // With the deadline at second 30, a write begun at 10 may last until 35 and one begun at 40
  // until 45.
  const auto until = std::max(deadline_, Clock::now()) + kWriteGrace;
  while (sent < size) {
    if (!WaitFor(POLLOUT, until)) return sent > 0 ? static_cast<ssize_t>(sent) : -1;
    // MSG_NOSIGNAL makes a client that has gone an error here instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return sent > 0 ? static_cast<ssize_t>(sent) : -1;
    }
    sent += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(sent);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

}  // namespace lh
