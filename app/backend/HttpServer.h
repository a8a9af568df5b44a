#pragma once
// A small HTTP/1.1 server over plain sockets: one request per connection, each connection on its
// own thread, bodies up to a limit. It serves the backend program and, in tests, any handler on a
// loopback port.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace lh {

struct ServerRequest {
  std::string method;
  /// Path without the query.
  std::string path;
  std::string query;
  /// Header names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
};

struct ServerReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

class HttpServer {
 public:
  using Handler = std::function<ServerReply(const ServerRequest&)>;

  explicit HttpServer(Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Largest request body accepted, bytes; larger ones get 413.
  size_t maxBodyBytes = 64 * 1024;
  /// Largest request line and headers, bytes.
  size_t maxHeaderBytes = 16 * 1024;
  /// How long a connection may take to send its request, seconds.
  int readTimeoutSeconds = 5;

  /// Binds `host` (an IPv4 address) and `port` (0: any free port). False, with `error`, on failure.
  bool Listen(const std::string& host, int port, std::string* error = nullptr);
  /// The bound port.
  int Port() const { return port_; }
  /// Serves on a background thread until Stop.
  void Start();
  /// Serves on the calling thread until Stop, or until `*stop` turns true.
  void Serve(const std::atomic<bool>* stop = nullptr);
  /// Stops accepting, waits for the connections being served and closes the socket.
  void Stop();
  /// Requests answered so far.
  size_t Served() const { return served_.load(); }

 private:
  void HandleConnection(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<size_t> served_{0};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable idle_;
  int active_ = 0;
};

/// The reason phrase of an HTTP status.
const char* StatusText(int status);

}  // namespace lh
