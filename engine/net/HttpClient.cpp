/*
 * Runs HTTP requests through libcurl, either blocking on the calling thread or queued on a worker.
 * The queued path wraps the blocking one: a job performs the request, then posts the response to
 * the main-thread queue, where the callback runs if the client still exists. During a transfer
 * libcurl calls back into a struct on the stack that gathers the body, enforces the size limit and
 * watches the stop flag. Failures come back as text in the response.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace lh {

namespace {

struct Transfer {
  std::string body;
  std::string contentType;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

// Refuses a chunk before storing any of it: with a limit of 10 and 8 bytes held, 2 more fit, but 3
// would make 11 and end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes libcurl fail the transfer
  }
  t->body.append(data, n);
  return n;
}

// A non-zero return makes libcurl give up with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// a cancellation.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->stop && t->stop->load() ? 1 : 0;
}

}  // namespace

std::string HttpResponse::Report() const {
  if (!error.empty()) return error;
  return "HTTP status " + std::to_string(status);
}

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

// Posted answers hold only a weak reference to this flag. It is a plain bool, so the client must
// be destroyed on the thread that runs the callbacks.
HttpClient::~HttpClient() { *alive_ = false; }

void HttpClient::Send(HttpRequest request, Callback onDone) {
  // The capture list is evaluated on the sending thread, so the answer is announced before the job
  // can start. Without a queue the request still runs, but its result is dropped.
  worker_.Run([this, request = std::move(request), onDone = std::move(onDone), answer = queue_ ? queue_->Expect() : nullptr,
               alive = std::weak_ptr<bool>(alive_)]() mutable {
    HttpResponse response = Perform(request, &worker_.StopFlag());
    if (!answer || !onDone) return;
    answer->Post([alive, response = std::move(response), onDone = std::move(onDone)] {
      const auto token = alive.lock();
      if (token && *token) onDone(response);
    });
  });
}

void HttpClient::PostJson(const std::string& url, const nlohmann::json& body, Callback onDone,
                          double timeoutSeconds) {
  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.body = body.dump();
  request.headers = {"Content-Type: application/json", "Accept: application/json"};
  request.timeoutSeconds = timeoutSeconds;
  Send(std::move(request), std::move(onDone));
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* stop) {
  HttpResponse response;
  const auto& library = CurlLibrary::Get();
  if (!library) {
    response.error = library.Error();
    return response;
  }
  const CurlLibrary& api = *library;
  CURL* curl = api.easyInit();
  if (!curl) {
    response.error = "the network library could not start a request";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = request.maxBytes;
  transfer.stop = stop;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (const std::string& h : request.headers) headers = api.slistAppend(headers, h.c_str());

  api.easySetopt(curl, CURLOPT_URL, request.url.c_str());
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  api.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
  api.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
  api.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  api.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress function only when NOPROGRESS is 0.
  api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
  if (headers) api.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    api.easySetopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer instead of copying the body, so `request` must stay unchanged
    // until the transfer ends. The explicit size lets a body contain zero bytes.
    api.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    api.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  const CURLcode code = api.easyPerform(curl);
  long status = 0;
  api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* type = nullptr;
  if (api.easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
  response.status = static_cast<int>(status);
  // A 404 lands here too: it is completed and keeps its body, but gets an error text and is not
  // Ok.
  if (code == CURLE_OK) {
    response.completed = true;
    response.body = std::move(transfer.body);
    if (!response.Ok()) response.error = "HTTP status " + std::to_string(status);
  } else if (transfer.tooLarge) {
    // The refusal in OnBody reaches libcurl as a plain write error, so the flag is tested first to
    // name the real cause.
    response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.error = "the request was cancelled";
  } else {
    response.error = errorText[0] ? std::string(errorText) : std::string(api.easyStrerror(code));
  }
  // The transfer uses the header list by reference, so it is freed only now.
  api.slistFreeAll(headers);
  api.easyCleanup(curl);
  return response;
}

}  // namespace lh
