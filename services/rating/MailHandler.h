#pragma once
// The feedback mail: every outcome of the rating popup goes to the developers' feedback mailbox
// over SMTP, one second of game time after it was asked for. Sender and recipient are the feedback
// account, the subject names the game and the stars chosen, the body starts with the backend player
// id. The password comes from the environment variable the settings name and is never logged. The
// send runs on a worker thread; success logs "success", a failure is logged and dropped.

#include <memory>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class SmtpClient;
struct MailMessage;
struct SmtpAccount;

class MailHandler : public Component {
 public:
  MailHandler();
  ~MailHandler() override;

  static constexpr RegistrySlot<MailHandler, &GameRegistry::MailHandlerSlot> mee{};

  // Settings of the entity; each empty (or 0) one takes the build setting named in brackets.
  /// Mail server host [smtpHost].
  std::string smtpHost;
  /// Submission port [smtpPort, else 587].
  int smtpPort = 0;
  /// The feedback account: login, sender and recipient [smtpAccount].
  std::string smtpAccount;
  /// Name of the environment variable holding the password [smtpPasswordEnv, else LANEHOLD_SMTP_PASSWORD].
  std::string smtpPasswordEnv;
  /// "true" requires STARTTLS with a valid certificate; "false" is honoured only for a test server
  /// on this machine (localhost, 127.x.x.x, ::1), any other host still gets TLS [smtpTls, else true].
  std::string smtpTls;
  /// A PEM file of certificate authorities trusted besides the system's own, for a mail server
  /// with a private CA; a relative path is taken from the game's resource folder [smtpCaFile].
  std::string smtpCaFile;
  /// Seconds of game time between the request and the send.
  float sendDelay = 1;

  static void Describe(ClassInfo<MailHandler>& c);
  void Awake() override;
  void OnDestroy() override;

  /// Sends one feedback mail with the message text `bodymsg`, `sendDelay` seconds from now.
  void SendMail(const std::string& bodymsg);

  /// The mail for `bodymsg` as it is sent now.
  MailMessage Compose(const std::string& bodymsg) const;
  /// The account the mail goes through, the password read from the environment.
  SmtpAccount Account() const;
  /// Mails handed to the worker and not yet answered.
  int Pending() const { return pending_; }

 private:
  void SendNow(const std::string& bodymsg);

  std::unique_ptr<SmtpClient> smtp_;
  int pending_ = 0;
};

}  // namespace lh
