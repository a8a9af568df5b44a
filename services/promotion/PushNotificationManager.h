#pragma once
// Push notifications: registers with the push service when it first becomes active and reacts when
// the player opens a notification; one may carry an install offer for another game
// ("kovdownload" = package_gems_name) or a coin message ("kovcoins"). On the desktop the push
// service is the inbox folder of engine/platform/PushInbox.h, looked at once a second.

#include <memory>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class PushInbox;
struct PushNotice;

/// What the last push notice said, for the title screen's message line.
struct PushNoticeText {
  std::string extraMessage;
};

class PushNotificationManager : public Component {
 public:
  PushNotificationManager();
  ~PushNotificationManager() override;

  static constexpr RegistrySlot<PushNotificationManager, &GameRegistry::PushNotificationManagerSlot> mee{};
  /// The last push or test status text (for developers); empty at start.
  static constexpr RegistryPartValue<PushNoticeText, std::string, &PushNoticeText::extraMessage> extraMessage{};

  /// The push service's application id (UUID form); empty takes the build setting "push.appId".
  std::string M_ID;
  /// Seconds of real time between two looks into the inbox.
  float pollSeconds = 1.0f;

  static void Describe(ClassInfo<PushNotificationManager>& c);

  void Start() override;
  void Update() override;

  /// A notification arrived.
  void HandleNotificationReceived(const PushNotice& notice);
  /// The player opened a notification.
  void HandleNotificationOpened(const PushNotice& notice);
  /// Developer test: posts "Test Message" to this device for 30 s from now.
  void manualNotification();

  /// This device's push user id: made at first start and kept in the plain preferences.
  const std::string& UserId() const { return userId_; }
  /// The inbox, or null before the manager started.
  PushInbox* Inbox() const { return inbox_.get(); }
  /// Looks into the inbox now.
  void PollNow();

  /// The body and display type of a notification, for the log.
  static std::string DescribeNotice(const PushNotice& notice);

 private:
  std::unique_ptr<PushInbox> inbox_;
  std::string userId_;
  double nextPollAt_ = 0;  ///< real seconds
};

}  // namespace lh
