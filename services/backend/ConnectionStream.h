#pragma once
// One client connection as the HTTP library reads and writes it, with a deadline for the whole
// request: every read waits at most until the deadline, so a sender that trickles bytes is cut
// when its time is up rather than at each pause. The request line and headers are read ahead,
// so their total size is checked before the library parses them.

#include <chrono>
#include <string>

#include <httplib.h>

namespace lh {

class ConnectionStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionStream(int fd, Clock::time_point deadline);

  enum class Head { Complete, TooLarge, TimedOut, Closed };
  /// Reads until the blank line that ends the headers, at most `limit` bytes of them.
  Head ReadHead(size_t limit);

  /// Ends the answer and waits, a second at most, for the client to close: input left unread when
  /// the socket closes would reset the connection and could destroy the answer on its way.
  void Finish();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

 private:
  /// Waits for `events` on the socket until `until`; false when the time ran out or it failed.
  bool WaitFor(short events, Clock::time_point until) const;
  /// Receives what has arrived into the read-ahead buffer; bytes read, 0 at the end, -1 on failure.
  ssize_t Fill();

  int fd_;
  Clock::time_point deadline_;
  std::string ahead_;
  size_t offset_ = 0;
};

}  // namespace lh
