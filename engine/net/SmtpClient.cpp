/*
 * Sends plain-text mails over SMTP with libcurl, one recipient each. The queued path runs the
 * blocking one on a worker and posts the outcome to the main-thread queue, where the callback runs
 * only if the client still exists. The blocking path checks the account settings first, builds the
 * whole message in memory and lets libcurl pull it piece by piece through a read callback, while a
 * progress callback watches the stop flag.
 */
#include "engine/net/SmtpClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace lh {

namespace {

struct Upload {
  std::string data;
  size_t offset = 0;
  const std::atomic<bool>* stop = nullptr;
};

// Hands over the next piece and advances the offset: 20 bytes through a 16-byte buffer go as 16,
// then 4, then 0, and the 0 tells libcurl that the mail is complete.
size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  auto* u = static_cast<Upload*>(user);
  const size_t n = std::min(size * count, u->data.size() - u->offset);
  std::memcpy(buffer, u->data.data() + u->offset, n);
  u->offset += n;
  return n;
}

// Returning 1 aborts the transfer; without a stop flag it runs until it ends or times out.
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

// Dropping each '\r' and writing "\r\n" for each '\n' makes both line-end styles come out alike:
// "a\nb" and "a\r\nb" both become "a\r\nb". A lone '\r' disappears.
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
  // An empty string is found at every position, so without this test the loop would never end.
  if (secret.empty()) return text;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "***");
  }
  return text;
}

}  // namespace

SmtpClient::SmtpClient(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

SmtpClient::~SmtpClient() { *alive_ = false; }

void SmtpClient::Send(SmtpAccount account, MailMessage message, Callback onDone) {
  // `answer` is obtained on the caller's thread while the mail is being queued. The job owns its
  // account and message, so the caller need not keep them.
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
  // The empty line ends the headers; everything after it is body.
  out += "\r\n";
  out += WithCrlf(message.body);
  out += "\r\n";
  return out;
}

MailResult SmtpClient::Perform(const SmtpAccount& account, const MailMessage& message,
                               const std::atomic<bool>* stop) {
  MailResult result;
  if (account.host.empty()) {
    result.error = "no mail server is set";
    return result;
  }
  // Opened only as a test, so that a wrong path gives a message naming the file instead of a TLS
  // error from the library.
  if (!account.caFile.empty() && !std::ifstream(account.caFile)) {
    result.error = "the certificate authority file " + account.caFile + " cannot be read";
    return result;
  }
  const auto& library = CurlLibrary::Get();
  if (!library) {
    result.error = library.Error();
    return result;
  }
  const CurlLibrary& api = *library;
  CURL* curl = api.easyInit();
  if (!curl) {
    result.error = "the network library could not start a mail";
    return result;
  }
  Upload upload;
  upload.data = Payload(message);
  upload.stop = stop;
  char errorText[CURL_ERROR_SIZE] = {};
  const std::string url = "smtp://" + account.host + ":" + std::to_string(account.port);
  // A line break here would cut the SMTP command in two, so the envelope addresses are flattened
  // like the headers.
  const std::string from = "<" + OneLine(message.from) + ">";
  curl_slist* recipients = api.slistAppend(nullptr, ("<" + OneLine(message.to) + ">").c_str());

  api.easySetopt(curl, CURLOPT_URL, url.c_str());
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  // CURLUSESSL_ALL fails the mail when the server offers no TLS; CURLUSESSL_NONE does not ask for
  // it.
  api.easySetopt(curl, CURLOPT_USE_SSL, account.requireTls ? static_cast<long>(CURLUSESSL_ALL)
                                                             : static_cast<long>(CURLUSESSL_NONE));
  api.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!account.caFile.empty()) {
    // The file takes the place of the system's bundle; the system's certificate folder stays
    // trusted beside it, so the public authorities still count.
    char* systemFolder = nullptr;
    api.easyGetinfo(curl, CURLINFO_CAPATH, &systemFolder);
    const std::string folder = systemFolder ? systemFolder : "/etc/ssl/certs";
    api.easySetopt(curl, CURLOPT_CAINFO, account.caFile.c_str());
    api.easySetopt(curl, CURLOPT_CAPATH, folder.c_str());
  }
  if (!account.user.empty()) api.easySetopt(curl, CURLOPT_USERNAME, account.user.c_str());
  if (!account.password.empty()) api.easySetopt(curl, CURLOPT_PASSWORD, account.password.c_str());
  api.easySetopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  api.easySetopt(curl, CURLOPT_MAIL_RCPT, recipients);
  api.easySetopt(curl, CURLOPT_READFUNCTION, OnRead);
  api.easySetopt(curl, CURLOPT_READDATA, &upload);
  // Upload mode is what makes libcurl send a message, taking its text from OnRead.
  api.easySetopt(curl, CURLOPT_UPLOAD, 1L);
  api.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(account.timeoutSeconds * 1000));
  api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easySetopt(curl, CURLOPT_XFERINFODATA, &upload);
  api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = api.easyPerform(curl);
  if (code == CURLE_OK) {
    result.sent = true;
  } else {
    // libcurl's own buffer is more specific but can stay empty; then the general text for the code
    // is used.
    const std::string reason = errorText[0] ? std::string(errorText) : std::string(api.easyStrerror(code));
    result.error = Scrub(reason, account.password);
  }
  // libcurl does not copy the recipient list, so it may be freed only after the transfer.
  api.slistFreeAll(recipients);
  api.easyCleanup(curl);
  return result;
}

}  // namespace lh
