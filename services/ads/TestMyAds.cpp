/*
 * Forwards button messages to the ad manager and the push notification manager, keeping no state
 * of its own. Describe registers the handlers by name, and a handler fetches the manager's
 * instance at the moment of the press and does nothing when there is none. The handlers do not
 * check that an earlier step ran: initialising, loading and showing are separate presses, so their
 * order is up to whoever uses the panel.
 */
#include "services/ads/TestMyAds.h"

#include "engine/core/Entity.h"
#include "engine/ui/InstantiateAsChild.h"
#include "services/ads/QfData.h"
#include "services/ads/RewardAdCall.h"
#include "services/promotion/PushNotificationManager.h"

namespace lh {

void TestMyAds::Describe(ClassInfo<TestMyAds>& c) {
  // The registered name is spelled differently from the method, as it also is for
  // networkB_intilize and networkC_intilize. Changing the string registers the handler under
  // another name.
  c.Message("CallAd_intilize", &TestMyAds::CallAd_initialize);
  c.Message("CallAd", &TestMyAds::CallAd);
  c.Message("CallAd_Banner", &TestMyAds::CallAd_Banner);
  c.Message("Close_Banner", &TestMyAds::Close_Banner);
  c.Message("networkB_intilize", &TestMyAds::networkB_initialize);
  c.Message("networkB_load", &TestMyAds::networkB_load);
  c.Message("CallAd_networkB", &TestMyAds::CallAd_networkB);
  c.Message("networkC_intilize", &TestMyAds::networkC_initialize);
  c.Message("CallAd_networkC", &TestMyAds::CallAd_networkC);
  c.Message("CallAd_reward", &TestMyAds::CallAd_reward);
  c.Message("Test_notifiaction", &TestMyAds::Test_notifiaction);
}

void TestMyAds::Awake() { SetLayerInTree(GetEntity(), GetEntity().Layer()); }

void TestMyAds::CallAd_initialize() {
  if (QfData* ads = QfData::mee.Get()) ads->AdInit();
}
void TestMyAds::CallAd() {
  if (QfData* ads = QfData::mee.Get()) ads->ShowNetworkA_ad();
}
void TestMyAds::CallAd_Banner() {
  if (QfData* ads = QfData::mee.Get()) ads->RequestBanner();
}
void TestMyAds::Close_Banner() {
  if (QfData* ads = QfData::mee.Get()) ads->CloseNetworkA_banner();
}
void TestMyAds::networkB_initialize() {
  if (QfData* ads = QfData::mee.Get()) ads->InitNetworkB();
}
void TestMyAds::networkB_load() {
  if (QfData* ads = QfData::mee.Get()) ads->LoadNetworkBInterstitial();
}
void TestMyAds::CallAd_networkB() {
  if (QfData* ads = QfData::mee.Get()) ads->ShowNetworkBInterstitial();
}
void TestMyAds::networkC_initialize() {
  if (QfData* ads = QfData::mee.Get()) ads->InitNetworkC();
}
void TestMyAds::CallAd_networkC() {
  if (QfData* ads = QfData::mee.Get()) ads->showads_networkC();
}
void TestMyAds::CallAd_reward(Entity* button) {
  auto kind = RewardAdCall::RewardType_enum::Coins_reward;
  // A null button and a button without a RewardAdCall both keep the coins kind set above;
  // otherwise the component's m_enum replaces it.
  if (button)
    if (auto* call = button->GetComponent<RewardAdCall>()) kind = call->m_enum;
  if (QfData* ads = QfData::mee.Get()) ads->ShowNetworkBRewardVideo(kind);
}
void TestMyAds::Test_notifiaction() {
  if (PushNotificationManager* push = PushNotificationManager::mee.Get()) push->manualNotification();
}

}  // namespace lh
