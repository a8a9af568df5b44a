#pragma once
// The HTTP/1.1 server of the backend service: one request per
// connection, served by a fixed pool of worker threads started up front. Each request has a limit
// for its whole duration (a sender that trickles bytes is cut when it runs out), its headers and its
// body have size limits, and when every worker is busy and the waiting line is full a new connection
// is answered 503 at once instead of waiting. Listens on IPv4 and IPv6; "localhost" means both
// loopback addresses on one port. The tests run it on a loopback port with any handler. Requests
// are read and answered by the packaged HTTP library, in a module opened at the first start
// (RequestParser.h).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lh {

class RequestParser;

struct ServerRequest {
  std::string method;
  /// Path without the query, %-escapes decoded (so it may hold any bytes).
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
  /// Largest request line and headers together, bytes; larger ones get 431.
  size_t maxHeaderBytes = 16 * 1024;
  /// How long one request may take from the moment a worker takes it to its last byte, seconds.
  double requestTimeoutSeconds = 5;
  /// Worker threads serving requests, started with the server.
  size_t workerThreads = 32;
  /// Connections that may wait for a free worker; beyond that a connection gets 503.
  size_t waitingConnections = 256;

  /// Binds `host` (an IPv4 or IPv6 address, or "localhost" for 127.0.0.1 and ::1) and `port`
  /// (0: any free port). False, with `error`, on failure.
  bool Listen(const std::string& host, int port, std::string* error = nullptr);
  /// The bound port.
  int Port() const { return port_; }
  /// Starts the workers and serves on a background thread until Stop. False, with `error`, when
  /// not even one worker could start.
  bool Start(std::string* error = nullptr);
  /// Starts the workers and serves on the calling thread until Stop, or until `*stop` turns true.
  bool Serve(const std::atomic<bool>* stop = nullptr, std::string* error = nullptr);
  /// Stops accepting, cuts the connections being served, joins the workers and closes the sockets.
  void Stop();
  /// Requests answered by the handler so far.
  size_t Served() const { return served_.load(); }
  /// Connections answered 503 because every worker was busy.
  size_t Turned() const { return turned_.load(); }
  /// Workers that are running.
  size_t Workers() const;

 private:
  struct Waiting {
    int fd;
  };

  bool StartWorkers(std::string* error);
  void AcceptLoop(const std::atomic<bool>* stop);
  /// Queues an accepted connection for a worker; false when every worker and waiting place is taken.
  bool Admit(int fd);
  /// Answers a connection no worker can take with 503 and stops writing to it.
  void TurnAway(int fd);
  void Work();
  void CloseListeners();

  Handler handler_;
  std::unique_ptr<RequestParser> parser_;
  std::vector<int> listeners_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<size_t> served_{0};
  std::atomic<size_t> turned_{0};
  std::thread acceptor_;
  std::vector<std::thread> workers_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Waiting> waiting_;
  std::vector<int> serving_;  // sockets being served, cut by Stop
};

}  // namespace lh
