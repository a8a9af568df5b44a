#pragma once
// A small SMTP server on a loopback port for the mail tests: it takes one session at a time, asks
// for AUTH PLAIN, accepts one account's password, and keeps every message it was given (envelope,
// headers and body as sent). It offers no STARTTLS, so a client that requires TLS must refuse it.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lh::test {

struct ReceivedMail {
  std::string mailFrom;  ///< the envelope sender, without brackets
  std::string rcptTo;    ///< the envelope recipient, without brackets
  std::string data;      ///< what followed DATA, up to the final dot, CRLF line ends
  std::string user;      ///< the login the client gave

  /// The value of header `name` ("Subject"), empty when absent.
  std::string Header(const std::string& name) const;
  /// The body after the blank line, line ends turned into "\n", the final line end removed.
  std::string Body() const;
};

class SmtpTestServer {
 public:
  /// Accepts the login `user` / `password`; any other is refused with 535.
  SmtpTestServer(std::string user, std::string password);
  ~SmtpTestServer();

  int Port() const { return port_; }
  /// Waits (bounded by `maxSeconds`) until `count` messages arrived; returns what did.
  std::vector<ReceivedMail> WaitForMail(size_t count, double maxSeconds = 10);
  std::vector<ReceivedMail> Mail() const;
  /// Logins refused so far.
  int RefusedLogins() const { return refused_.load(); }
  /// Sessions opened so far.
  int Sessions() const { return sessions_.load(); }

 private:
  void Loop();
  void Session(int fd);

  std::string user_;
  std::string password_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> refused_{0};
  std::atomic<int> sessions_{0};
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<ReceivedMail> mail_;
  std::thread thread_;
};

}  // namespace lh::test
