#include "engine/net/HttpClient.h"

#include <atomic>
#include <mutex>
#include <utility>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"

namespace lh {

namespace {

struct Transfer {
  std::string body;
  std::string contentType;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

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

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->stop && t->stop->load() ? 1 : 0;
}

}  // namespace

void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string HttpResponse::Report() const {
  if (!error.empty()) return error;
  return "HTTP status " + std::to_string(status);
}

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) { EnsureCurlReady(); }

HttpClient::~HttpClient() { *alive_ = false; }

void HttpClient::Send(HttpRequest request, Callback onDone) {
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
  EnsureCurlReady();
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the network library could not start a request";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = request.maxBytes;
  transfer.stop = stop;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
  response.status = static_cast<int>(status);
  if (code == CURLE_OK) {
    response.completed = true;
    response.body = std::move(transfer.body);
    if (!response.Ok()) response.error = "HTTP status " + std::to_string(status);
  } else if (transfer.tooLarge) {
    response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.error = "the request was cancelled";
  } else {
    response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace lh
