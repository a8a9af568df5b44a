/*
 * Fills in the mail settings at Awake and sends feedback texts from the feedback account to
 * itself. SendMail only starts a delay; SendNow then checks host and account, builds the message
 * and login data at that moment and hands them to the SMTP client. The result callback lowers
 * pending_ and logs the outcome; a failed mail is not tried again.
 */
#include "services/rating/MailHandler.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <filesystem>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/SmtpClient.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"
#include "services/rating/RateManager.h"

namespace lh {


namespace {
/// A host name that can only mean this machine: "localhost", "::1" or an address 127.x.x.x.
bool IsLoopbackHost(const std::string& host) {
  // Compared as text without a name lookup, so another name that resolves to this machine does not
  // count.
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}
}  // namespace

MailHandler::MailHandler() = default;
MailHandler::~MailHandler() = default;

void MailHandler::Describe(ClassInfo<MailHandler>& c) {
  c.Field("smtpHost", &MailHandler::smtpHost);
  c.Field("smtpPort", &MailHandler::smtpPort);
  c.Field("smtpAccount", &MailHandler::smtpAccount);
  c.Field("smtpPasswordEnv", &MailHandler::smtpPasswordEnv);
  c.Field("smtpTls", &MailHandler::smtpTls);
  c.Field("smtpCaFile", &MailHandler::smtpCaFile);
  c.Field("sendDelay", &MailHandler::sendDelay);
}

void MailHandler::Awake() {
  mee = this;
  const Settings& settings = GetWorld().GetSettings();
  if (smtpHost.empty()) smtpHost = settings.Get("smtpHost");
  if (smtpPort <= 0) smtpPort = settings.GetInt("smtpPort", 587);
  if (smtpAccount.empty()) smtpAccount = settings.Get("smtpAccount");
  if (smtpPasswordEnv.empty()) smtpPasswordEnv = settings.Get("smtpPasswordEnv", "LANEHOLD_SMTP_PASSWORD");
  if (smtpTls.empty()) smtpTls = settings.Get("smtpTls", "true");
  if (smtpCaFile.empty()) smtpCaFile = settings.Get("smtpCaFile");
  // Runs after the fallback above, so a path from either source is resolved.
  if (!smtpCaFile.empty() && std::filesystem::path(smtpCaFile).is_relative()) {
    smtpCaFile = (GetWorld().GetResources().Root() / smtpCaFile).string();
  }
  smtp_ = std::make_unique<SmtpClient>(GetWorld().MainThread());
}

void MailHandler::OnDestroy() {
  // The result callbacks hold a bare `this`, so the client goes before the handler does.
  smtp_.reset();
  // A newer handler may have taken the slot meanwhile; it is left in place.
  if (mee.Get() == this) mee = nullptr;
}

MailMessage MailHandler::Compose(const std::string& bodymsg) const {
  const QfData* ads = QfData::mee.Get();
  MailMessage mail;
  mail.from = smtpAccount;
  mail.to = smtpAccount;
  // The star count is read when the mail is built, after the delay, not when it was requested.
  mail.subject = (ads ? ads->GameName : std::string()) + " Review : " + std::to_string(RateManager::RateCountt);
  mail.body = CloudDataManager::CloudUserID + "\n" + bodymsg;
  return mail;
}

SmtpAccount MailHandler::Account() const {
  SmtpAccount account;
  account.host = smtpHost;
  account.port = smtpPort;
  // The password never crosses the network in the clear: only a test server on this machine may
  // go without TLS.
  account.requireTls = smtpTls != "false" || !IsLoopbackHost(smtpHost);
  account.user = smtpAccount;
  account.caFile = smtpCaFile;
  // getenv returns null for an unset variable, and a string must not be assigned from null.
  const char* password = smtpPasswordEnv.empty() ? nullptr : std::getenv(smtpPasswordEnv.c_str());
  if (password) account.password = password;
  return account;
}

void MailHandler::SendMail(const std::string& bodymsg) {
  // The handle lets the delayed call find out that the handler is gone, and the text is captured
  // by value because the caller's string may not live that long.
  Master::WaitAndDo(sendDelay, [self = Handle<MailHandler>(this), bodymsg] {
    if (MailHandler* handler = self.Get()) handler->SendNow(bodymsg);
  }, &GetEntity(), false);
}

void MailHandler::SendNow(const std::string& bodymsg) {
  if (!smtp_) return;
  if (smtpHost.empty() || smtpAccount.empty()) {
    Log::Warning("the feedback mail was not sent: no mail server or account is set");
    return;
  }
  ++pending_;
  // pending_ has no lock, so this callback must run on the thread that calls SendNow.
  smtp_->Send(Account(), Compose(bodymsg), [this](const MailResult& result) {
    --pending_;
    if (result.sent) {
      Log::Info("success");
    } else {
      Log::Warning("the feedback mail was not sent: " + result.error);
    }
  });
}

}  // namespace lh
