#pragma once
// Sends mail over SMTP with libcurl on a worker thread. By default the connection must switch to
// TLS (STARTTLS, port 587) and the server's certificate is checked by the system's normal rules;
// the account's password is handed in by the caller (read from the environment) and is never
// logged or kept in a report. The outcome reaches the game's thread through the main-thread queue.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/WorkerThread.h"

namespace lh {

class MainThreadQueue;

struct SmtpAccount {
  std::string host;
  /// Submission port.
  int port = 587;
  /// Require STARTTLS and a valid certificate. Off only for a test server on loopback.
  bool requireTls = true;
  /// A PEM file of certificate authorities trusted besides the system's own (a company's private
  /// CA); empty trusts the system's alone.
  std::string caFile;
  /// Login name and sender address.
  std::string user;
  /// Never logged.
  std::string password;
  /// Whole session, seconds.
  double timeoutSeconds = 20;
};

struct MailMessage {
  std::string from;
  std::string to;
  std::string subject;
  /// Plain text; line breaks are sent as CRLF.
  std::string body;
};

struct MailResult {
  bool sent = false;
  /// Readable reason of a failure; never contains the password.
  std::string error;
};

class SmtpClient {
 public:
  using Callback = std::function<void(const MailResult&)>;

  explicit SmtpClient(std::shared_ptr<MainThreadQueue> queue);
  ~SmtpClient();
  SmtpClient(const SmtpClient&) = delete;
  SmtpClient& operator=(const SmtpClient&) = delete;

  /// Sends `message` through `account` on the worker; `onDone` runs on the game's thread.
  void Send(SmtpAccount account, MailMessage message, Callback onDone);
  size_t Busy() const { return worker_.Busy(); }

  /// The message as sent after DATA: headers, a blank line and the body, CRLF line ends, lines
  /// starting with a dot left for libcurl to escape.
  static std::string Payload(const MailMessage& message);
  /// Sends on the calling thread and waits.
  static MailResult Perform(const SmtpAccount& account, const MailMessage& message,
                            const std::atomic<bool>* stop = nullptr);

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkerThread worker_;
};

}  // namespace lh
