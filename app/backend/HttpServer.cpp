/*
 * Accepts TCP connections and answers one HTTP request on each, passing the parsed request to a
 * handler supplied by the owner. Listen has to succeed first; then Serve polls and accepts, on the
 * caller's thread or on the one Start makes, and gives each connection a detached thread running
 * HandleConnection. The handler can therefore run on several threads at once and must guard its
 * own state. The mutex guards active_, the count of connections in progress, which Stop waits on
 * before it closes the listening socket.
 */
#include "app/backend/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

namespace lh {

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char above 127 may be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = text.find_last_not_of(" \t");
  return text.substr(a, b - a + 1);
}

// One send may take only part of the data, so the loop goes on from the bytes already sent. EINTR
// is retried; another failure drops the rest silently, as the peer can no longer be told.
// MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
// process.
void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    sent += static_cast<size_t>(n);
  }
}

void Reply(int fd, const ServerReply& reply) {
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n";
  out += "Content-Type: " + reply.contentType + "\r\n";
  out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  // The client is told not to reuse the connection, since Serve's thread closes it after this one
  // reply.
  out += "Connection: close\r\n\r\n";
  out += reply.body;
  SendAll(fd, out);
}

// The code goes into the JSON unescaped, so pass plain words without quotes or backslashes.
ServerReply ErrorReply(int status, const std::string& code) {
  return {status, "application/json", "{\"error\":\"" + code + "\"}"};
}

}  // namespace

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // An unlisted status still gets a phrase, so the status line keeps its three parts.
    default: return "Status";
  }
}

HttpServer::HttpServer(Handler handler) : handler_(std::move(handler)) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Listen(const std::string& host, int port, std::string* error) {
  // Reads errno before close can overwrite it, then resets listenFd_ so that Serve and Stop see no
  // socket.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return false;
  };
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return fail("no socket");
  const int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    // inet_pton returns 0 for malformed text without setting errno, so it is set here for the
    // message built by fail.
    errno = EINVAL;
    return fail("not an IPv4 address: " + host);
  }
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return fail("cannot bind " + host + ":" + std::to_string(port));
  }
  if (::listen(listenFd_, 64) != 0) return fail("cannot listen");
  // Port 0 lets the system choose, so the real port is read back from the socket for Port().
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  stopping_ = false;
  return true;
}

void HttpServer::Start() {
  thread_ = std::thread([this] { Serve(); });
}

void HttpServer::Serve(const std::atomic<bool>* stop) {
  while (!stopping_ && !(stop && stop->load()) && listenFd_ >= 0) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // Waits at most 100 ms, so both stop flags are noticed soon even when nobody connects.
    const int ready = ::poll(&waiting, 1, 100);
    if (ready <= 0 || !(waiting.revents & POLLIN)) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    {
      std::lock_guard lock(mutex_);
      // Counted before the thread exists; counting inside it would let Stop miss a connection
      // accepted but not yet running.
      ++active_;
    }
    std::thread([this, fd] {
      HandleConnection(fd);
      ::close(fd);
      std::lock_guard lock(mutex_);
      --active_;
      // Notified with the mutex still held: Stop cannot wake, return and let the server be
      // destroyed between the decrement and this call.
      idle_.notify_all();
    }).detach();
  }
}

// The order matters: joining first ensures that the background thread accepts nothing more, then
// the open connections finish, then the socket closes. A second call, such as the destructor's,
// finds nothing left to do.
void HttpServer::Stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return active_ == 0; });
  }
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void HttpServer::HandleConnection(int fd) {
  // A recv that gets nothing for this long fails, which ends the header loop without a reply and
  // the body loop with 408.
  timeval timeout{readTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string data;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  while (headerEnd == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    data.append(buffer, static_cast<size_t>(n));
    // Searches all the data so far, because the blank line may be split between two reads.
    headerEnd = data.find("\r\n\r\n");
    if (headerEnd == std::string::npos && data.size() > maxHeaderBytes) {
      Reply(fd, ErrorReply(431, "HeadersTooLarge"));
      return;
    }
  }
  ServerRequest request;
  const std::string head = data.substr(0, headerEnd);
  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const size_t sp1 = requestLine.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? std::string::npos : requestLine.find(' ', sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) {
    Reply(fd, ErrorReply(400, "BadRequestLine"));
    return;
  }
  request.method = requestLine.substr(0, sp1);
  std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  // For "/v1/health?x=1" the path becomes "/v1/health" and the query "x=1".
  if (const size_t q = target.find('?'); q != std::string::npos) {
    request.query = target.substr(q + 1);
    target.resize(q);
  }
  request.path = target;
  // The head was cut before its final line break, so the last header finds no further break and
  // ends the loop. A request without headers skips it altogether.
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Names are stored in lower case for the lookups below; a repeated header keeps its last
    // value.
    request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  size_t length = 0;
  if (const auto it = request.headers.find("content-length"); it != request.headers.end()) {
    try {
      length = std::stoul(it->second);
    } catch (...) {
      Reply(fd, ErrorReply(400, "BadContentLength"));
      return;
    }
  } else if (request.headers.count("transfer-encoding")) {
    Reply(fd, ErrorReply(411, "LengthRequired"));
    return;
  }
  if (length > maxBodyBytes) {
    Reply(fd, ErrorReply(413, "BodyTooLarge"));
    return;
  }
  // The reads above may already have fetched part of the body, or more than it, so those bytes are
  // taken over first.
  request.body = data.substr(headerEnd + 4);
  while (request.body.size() < length) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      Reply(fd, ErrorReply(408, "IncompleteBody"));
      return;
    }
    request.body.append(buffer, static_cast<size_t>(n));
  }
  // Cuts off bytes past the declared length; without Content-Length the body is empty.
  request.body.resize(length);
  ServerReply reply;
  try {
    // An exception escaping a detached thread would end the whole process, so it becomes a 500.
    reply = handler_(request);
  } catch (...) {
    reply = ErrorReply(500, "InternalError");
  }
  Reply(fd, reply);
  // Counts requests that reached the handler, including its failures, but not those refused during
  // parsing.
  ++served_;
}

}  // namespace lh
