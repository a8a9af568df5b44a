#include "engine/net/SmtpClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include <curl/curl.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace lh {

namespace {

struct Upload {
  std::string data;
  size_t offset = 0;
  const std::atomic<bool>* stop = nullptr;
};

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  auto* u = static_cast<Upload*>(user);
  const size_t n = std::min(size * count, u->data.size() - u->offset);
  std::memcpy(buffer, u->data.data() + u->offset, n);
  u->offset += n;
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* u = static_cast<Upload*>(user);
  return u->stop && u->stop->load() ? 1 : 0;
}

/// Header values never carry a line break (a subject made of player text must not add headers).
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string WithCrlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') continue;
    if (c == '\n') {
      out += "\r\n";
      continue;
    }
    out += c;
  }
  return out;
}

/// Removes every copy of `secret` from `text` (a library message quoting the login, say).
std::string Scrub(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "***");
  }
  return text;
}

}  // namespace

SmtpClient::SmtpClient(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) { EnsureCurlReady(); }

SmtpClient::~SmtpClient() { *alive_ = false; }

void SmtpClient::Send(SmtpAccount account, MailMessage message, Callback onDone) {
  worker_.Run([this, account = std::move(account), message = std::move(message), onDone = std::move(onDone),
               answer = queue_ ? queue_->Expect() : nullptr, alive = std::weak_ptr<bool>(alive_)]() mutable {
    MailResult result = Perform(account, message, &worker_.StopFlag());
    if (!answer || !onDone) return;
    answer->Post([alive, result = std::move(result), onDone = std::move(onDone)] {
      const auto token = alive.lock();
      if (token && *token) onDone(result);
    });
  });
}

std::string SmtpClient::Payload(const MailMessage& message) {
  std::string out;
  out += "From: <" + OneLine(message.from) + ">\r\n";
  out += "To: <" + OneLine(message.to) + ">\r\n";
  out += "Subject: " + OneLine(message.subject) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=utf-8\r\n";
  out += "Content-Transfer-Encoding: 8bit\r\n";
  out += "\r\n";
  out += WithCrlf(message.body);
  out += "\r\n";
  return out;
}

MailResult SmtpClient::Perform(const SmtpAccount& account, const MailMessage& message,
                               const std::atomic<bool>* stop) {
  EnsureCurlReady();
  MailResult result;
  if (account.host.empty()) {
    result.error = "no mail server is set";
    return result;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "the network library could not start a mail";
    return result;
  }
  Upload upload;
  upload.data = Payload(message);
  upload.stop = stop;
  char errorText[CURL_ERROR_SIZE] = {};
  const std::string url = "smtp://" + account.host + ":" + std::to_string(account.port);
  const std::string from = "<" + OneLine(message.from) + ">";
  curl_slist* recipients = curl_slist_append(nullptr, ("<" + OneLine(message.to) + ">").c_str());

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USE_SSL, account.requireTls ? static_cast<long>(CURLUSESSL_ALL)
                                                             : static_cast<long>(CURLUSESSL_NONE));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!account.user.empty()) curl_easy_setopt(curl, CURLOPT_USERNAME, account.user.c_str());
  if (!account.password.empty()) curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(account.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &upload);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    result.sent = true;
  } else {
    const std::string reason = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    result.error = Scrub(reason, account.password);
  }
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace lh
