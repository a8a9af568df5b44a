#pragma once
// HTTP and HTTPS requests over libcurl on a worker thread. Each request has its own time limit and
// size limit, verifies the server's certificate unless told otherwise, and reports back on the
// game's thread: the answer is posted to the world's main-thread queue and handed to the callback
// in the next frame. A callback whose client is gone by then is dropped. Every request announces
// its answer to the queue when it is sent (MainThreadQueue::Expect), so a run on the virtual clock
// can wait for it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/WorkerThread.h"

namespace lh {

class MainThreadQueue;

struct HttpRequest {
  /// "GET" or "POST".
  std::string method = "GET";
  std::string url;
  /// Sent with POST.
  std::string body;
  /// Extra header lines, "Name: value".
  std::vector<std::string> headers;
  /// Whole request, connecting included, seconds.
  double timeoutSeconds = 10;
  /// Largest answer body accepted, bytes; a larger one fails the request.
  size_t maxBytes = 1024 * 1024;
  /// Check the server's certificate and name (HTTPS). Only a test against a local server turns it off.
  bool verifyTls = true;
};

struct HttpResponse {
  /// An answer arrived whole, within the limits.
  bool completed = false;
  /// HTTP status; 0 when nothing arrived.
  int status = 0;
  std::string body;
  std::string contentType;
  /// Readable reason when the request failed (transport or status).
  std::string error;

  /// Arrived with a 2xx status.
  bool Ok() const { return completed && status >= 200 && status < 300; }
  /// A one-line report for logs and toasts: the error, else the status.
  std::string Report() const;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  /// Results go to `queue` (the world's main-thread queue).
  explicit HttpClient(std::shared_ptr<MainThreadQueue> queue);
  /// Stops a running request at its next progress step and drops the waiting ones and their callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Runs `request` on the worker; `onDone` runs on the game's thread.
  void Send(HttpRequest request, Callback onDone);
  /// A JSON POST to `url` with `body`; `onDone` as for Send.
  void PostJson(const std::string& url, const nlohmann::json& body, Callback onDone, double timeoutSeconds = 10);
  /// Requests queued or running.
  size_t Busy() const { return worker_.Busy(); }

  /// Runs `request` on the calling thread and waits. `stop`, when given, aborts it once true.
  static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* stop = nullptr);

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkerThread worker_;
};

}  // namespace lh
