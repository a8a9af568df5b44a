/*
 * Polls an inbox folder on a real-time timer and turns its notices into log lines, a toast, a
 * status text and, for install offers, a call to AppChecker. Start has to create inbox_ first;
 * without the preferences system it stays null, polling does nothing and a test post reports an
 * error. Each notice goes through the received handler, and an opened one then through the opened
 * handler, whose text replaces the first in extraMessage.
 */
#include "services/promotion/PushNotificationManager.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PushInbox.h"
#include "engine/prefs/PreferencesSystem.h"
#include "services/promotion/AppChecker.h"
#include "core/MyToast.h"

namespace lh {


namespace {
// Renaming this key would give every existing installation a new push id.
const char* const kUserIdKey = "pushUserId";
/// A test notification is sent this far ahead, seconds.
constexpr int kTestDelaySeconds = 30;

/// `time` in the full universal date-time pattern: "Monday, 15 June 2009 20:45:30".
std::string UniversalFullDateTime(std::time_t time) {
  // The result is in UTC, whatever the local time zone: time 0 gives "Thursday, 01 January 1970
  // 00:00:00".
  std::tm utc{};
  gmtime_r(&time, &utc);
  std::ostringstream out;
  out << std::put_time(&utc, "%A, %d %B %Y %H:%M:%S");
  return out.str();
}
}  // namespace

// Defined here, not in the header, because unique_ptr needs the complete PushInbox type to delete
// it.
PushNotificationManager::PushNotificationManager() = default;
PushNotificationManager::~PushNotificationManager() = default;

void PushNotificationManager::Describe(ClassInfo<PushNotificationManager>& c) {
  c.Field("M_ID", &PushNotificationManager::M_ID);
  c.Field("pollSeconds", &PushNotificationManager::pollSeconds);
  c.Message("manualNotification", &PushNotificationManager::manualNotification);
}

void PushNotificationManager::Start() {
  // A second manager gives way to the one already in the slot. It returns before creating an
  // inbox, so two managers never read the same folder.
  if (PushNotificationManager* other = mee.Get(); other && other != this) {
    GetWorld().Destroy(*this);
    return;
  }
  mee = this;
  extraMessage.clear();
  if (M_ID.empty()) M_ID = GetWorld().GetSettings().Get("push.appId");
  Log::Info("Push service log level: verbose; on-screen alerts: none");
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  if (!prefs) {
    Log::Warning("Push notifications need the preferences folder; none is set");
    return;
  }
  inbox_ = std::make_unique<PushInbox>(prefs->Prefs().Folder() / "Inbox");
  auto& plain = prefs->Prefs().Plain();
  userId_ = plain.GetString(kUserIdKey);
  if (userId_.empty()) {
    std::ostringstream id;
    // Four numbers of eight hex digits make a 32-character id; 255 becomes "000000ff". The width
    // is set in each round because a stream forgets it after one output.
    for (int i = 0; i < 4; ++i) id << std::hex << std::setw(8) << std::setfill('0') << static_cast<unsigned>(GetWorld().GetRandom().Range(0, 1 << 30));
    userId_ = id.str();
    plain.SetString(kUserIdKey, userId_);
    plain.Save();
  }
  Log::Info("Push service initialised with " + M_ID + "; notifications in front show as system notifications");
  Log::Info("pushState.subscriptionStatus.subscribed : True");
  // The stop-signal tests wait for this text before they send their signal, so its wording must
  // stay in step with them.
  Log::Info("pushState.subscriptionStatus.userId : " + userId_);
  PollNow();
}

void PushNotificationManager::Update() {
  const double now = GetWorld().GetTime().RealTimeSinceStartup();
  if (now < nextPollAt_) return;
  PollNow();
}

void PushNotificationManager::PollNow() {
  // Counted from now, not from the missed due time, so a slow frame causes no burst of catch-up
  // polls: due at 5.0 s but run at 5.3 s, the next comes at 6.3 s.
  nextPollAt_ = GetWorld().GetTime().RealTimeSinceStartup() + pollSeconds;
  if (!inbox_) return;
  inbox_->Poll([this](const PushNotice& notice) {
    HandleNotificationReceived(notice);
    if (notice.opened) HandleNotificationOpened(notice);
  });
}

std::string PushNotificationManager::DescribeNotice(const PushNotice& notice) {
  return notice.body + " (" + notice.displayType + ")";
}

void PushNotificationManager::HandleNotificationReceived(const PushNotice& notice) {
  Log::Info("Notification received: " + DescribeNotice(notice));
  extraMessage = "Notification received with text: " + notice.body;
  if (notice.additionalData) {
    Log::Info("[HandleNotificationReceived] Additional Data: " + notice.AdditionalDataJson());
  } else {
    Log::Info("[HandleNotificationReceived] Additional Data == null");
  }
  // The game in front shows an arriving notification as the system would: here as a toast.
  if (!notice.opened && !notice.body.empty()) MyToast::MyShowToastMethod(notice.body);
}

void PushNotificationManager::HandleNotificationOpened(const PushNotice& notice) {
  extraMessage = "Notification opened with text: " + notice.body;
  if (notice.additionalData) {
    const auto& data = *notice.additionalData;
    // The texts are set in rising priority: a coin message only changes the status text, a
    // download offer replaces it, and a pressed button replaces both.
    if (auto it = data.find("kovcoins"); it != data.end()) extraMessage = it->second;
    if (auto it = data.find("kovdownload"); it != data.end()) {
      extraMessage = it->second;
      if (AppChecker* checker = AppChecker::mee.Get()) checker->crossCheckExternal(it->second);
    }
  }
  if (!notice.actionId.empty()) extraMessage = "Pressed ButtonId: " + notice.actionId;
  Log::Info("Notification opened: " + extraMessage);
}

void PushNotificationManager::manualNotification() {
  // Both are unset when Start stopped early for want of preferences.
  if (!inbox_ || userId_.empty()) {
    extraMessage = "ERROR: Device is not registered.";
    return;
  }
  const auto sendAt = std::chrono::system_clock::now() + std::chrono::seconds(kTestDelaySeconds);
  PushNotice notice;
  notice.body = "Test Message";
  // Seconds since the system clock's epoch, with the fraction kept.
  notice.deliverAt = std::chrono::duration<double>(sendAt.time_since_epoch()).count();
  extraMessage = "Posting test notification now.";
  Log::Info(extraMessage + " Send after " + UniversalFullDateTime(std::chrono::system_clock::to_time_t(sendAt)));
  if (inbox_->Post(notice)) {
    extraMessage = "Notification posted successful! Delayed by about 30 seconds to give you time to press the home button to see a notification vs an in-app alert.";
  } else {
    extraMessage = "Notification failed to post: the inbox cannot be written";
  }
}

}  // namespace lh
