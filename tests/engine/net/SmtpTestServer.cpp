/*
 * Plays the server side of an SMTP conversation on a background thread, so a client can be tested
 * over real sockets. The constructor binds a loopback port and starts Loop, which accepts a
 * connection and runs its Session to the end before taking the next. Session answers line by line
 * and appends finished messages to mail_ under mutex_, from where Mail and WaitForMail hand out
 * copies. ReceivedMail keeps the raw data and picks headers and body out of it on request.
 */
#include "tests/engine/net/SmtpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include <sodium.h>

namespace lh::test {

namespace {

void Say(int fd, const std::string& line) {
  const std::string out = line + "\r\n";
  ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
}

/// Reads one CRLF line into `line` (without the CRLF); false when the connection ended.
bool ReadLine(int fd, std::string& buffer, std::string& line) {
  // One recv may bring half a line or several lines. What follows the first CRLF stays in buffer
  // for the next call, so a session must pass the same buffer each time.
  while (true) {
    const size_t end = buffer.find("\r\n");
    if (end != std::string::npos) {
      line = buffer.substr(0, end);
      buffer.erase(0, end + 2);
      return true;
    }
    char chunk[1024];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    // The receive timeout set in Loop also ends up here, so a silent client counts as a closed
    // connection.
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

std::string Unbracket(std::string text) {
  const size_t open = text.find('<');
  const size_t close = text.find('>');
  // "MAIL FROM:<a@b> SIZE=10" gives "a@b"; text without a bracket pair comes back whole.
  if (open != std::string::npos && close != std::string::npos && close > open) return text.substr(open + 1, close - open - 1);
  return text;
}

std::string Base64Decode(const std::string& text) {
  // Decoded data is never longer than its Base64 text, so this size is enough; the resize below
  // trims it to the real length.
  std::string out(text.size(), '\0');
  size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.c_str(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return {};
  }
  out.resize(length);
  return out;
}

}  // namespace

std::string ReceivedMail::Header(const std::string& name) const {
  // Without a blank line find returns npos, and all of data is searched as headers.
  const std::string head = data.substr(0, data.find("\r\n\r\n"));
  const std::string key = name + ": ";
  for (size_t at = 0; at < head.size();) {
    const size_t end = head.find("\r\n", at);
    const std::string line = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // rfind from position 0 matches only at the start of the line. The comparison is
    // case-sensitive, and a folded header yields just its first line.
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return {};
}

std::string ReceivedMail::Body() const {
  const size_t start = data.find("\r\n\r\n");
  if (start == std::string::npos) return {};
  std::string body;
  const std::string raw = data.substr(start + 4);
  for (size_t i = 0; i < raw.size(); ++i) {
    // Drops a CR only directly before an LF; a lone CR stays in the body.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    body += raw[i];
  }
  if (!body.empty() && body.back() == '\n') body.pop_back();
  return body;
}

SmtpTestServer::SmtpTestServer(std::string user, std::string password)
    : user_(std::move(user)), password_(std::move(password)) {
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure and several servers can exist in one process.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 8) != 0) {
    throw std::runtime_error("the test mail server cannot listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because Loop uses listenFd_ at once.
  thread_ = std::thread([this] { Loop(); });
}

SmtpTestServer::~SmtpTestServer() {
  // The order matters: the flag ends Loop, the join waits for a running session to finish, and
  // only then may the descriptor that Loop polls be closed.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
}

std::vector<ReceivedMail> SmtpTestServer::WaitForMail(size_t count, double maxSeconds) {
  std::unique_lock lock(mutex_);
  // The predicate covers messages that arrived before the call as well as spurious wakeups. After
  // a timeout the list may hold fewer than count.
  arrived_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return mail_.size() >= count; });
  return mail_;
}

std::vector<ReceivedMail> SmtpTestServer::Mail() const {
  std::lock_guard lock(mutex_);
  return mail_;
}

void SmtpTestServer::Loop() {
  while (!stopping_) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // Waking every 50 ms lets the loop notice stopping_; a bare accept would block until a client
    // came.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Five seconds without data end the session, so a stuck client cannot hold up the destructor's
    // join for good.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ++sessions_;
    Session(fd);
    ::close(fd);
  }
}

void SmtpTestServer::Session(int fd) {
  std::string buffer;
  std::string line;
  // Lives as long as the session, so the login recorded at AUTH goes with each message sent after
  // it.
  ReceivedMail mail;
  bool authenticated = false;
  Say(fd, "220 localhost test mail server");
  while (ReadLine(fd, buffer, line)) {
    const std::string verb = line.substr(0, line.find(' '));
    if (verb == "EHLO") {
      Say(fd, "250-localhost");
      Say(fd, "250-AUTH PLAIN");
      Say(fd, "250 8BITMIME");
    } else if (verb == "HELO") {
      Say(fd, "250 localhost");
    } else if (verb == "AUTH") {
      // "AUTH PLAIN " is 11 characters long. A client may leave out the response, in which case it
      // is asked for with 334 and read from the next line.
      std::string response = line.size() > 11 ? line.substr(11) : std::string();  // "AUTH PLAIN x"
      if (response.empty()) {
        Say(fd, "334 ");
        if (!ReadLine(fd, buffer, response)) return;
      }
      const std::string plain = Base64Decode(response);  // authzid \0 user \0 password
      const size_t first = plain.find('\0');
      // Both separators must be present; otherwise user and password are taken as empty.
      const size_t second = first == std::string::npos ? std::string::npos : plain.find('\0', first + 1);
      const std::string user = second == std::string::npos ? "" : plain.substr(first + 1, second - first - 1);
      const std::string password = second == std::string::npos ? "" : plain.substr(second + 1);
      if (user == user_ && password == password_) {
        authenticated = true;
        mail.user = user;
        Say(fd, "235 authenticated");
      } else {
        ++refused_;
        Say(fd, "535 authentication failed");
      }
    } else if (verb == "MAIL") {
      if (!authenticated) {
        Say(fd, "530 authentication required");
        continue;
      }
      mail.mailFrom = Unbracket(line);
      Say(fd, "250 sender ok");
    } else if (verb == "RCPT") {
      mail.rcptTo = Unbracket(line);
      Say(fd, "250 recipient ok");
    } else if (verb == "DATA") {
      Say(fd, "354 go ahead");
      std::string data;
      while (ReadLine(fd, buffer, line) && line != ".") {
        // Undoes dot-stuffing: "..hidden" becomes ".hidden". A line that is just "." has already
        // ended the loop.
        if (!line.empty() && line[0] == '.') line.erase(0, 1);
        data += line + "\r\n";
      }
      mail.data = data;
      {
        // The message is stored before "250 queued" goes out, so a client that has seen the reply
        // will find it in Mail. The lock is released before the notify, so a woken waiter can take
        // it at once.
        std::lock_guard lock(mutex_);
        mail_.push_back(mail);
      }
      arrived_.notify_all();
      Say(fd, "250 queued");
    } else if (verb == "QUIT") {
      Say(fd, "221 bye");
      return;
    } else if (verb == "RSET" || verb == "NOOP") {
      Say(fd, "250 ok");
    } else {
      Say(fd, "502 not implemented");
    }
  }
}

}  // namespace lh::test
