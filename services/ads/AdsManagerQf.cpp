/*
 * Drives its own set of ad networks through messages sent to its entity. Awake builds the set, so
 * it has to run before any other method, as they use the networks without a null check. Ids are
 * looked up in the current QfData at each initialisation and become empty strings when there is
 * none. A show request that finds network B empty falls back to network A, and Update logs
 * whatever the networks report.
 */
#include "services/ads/AdsManagerQf.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/QfData.h"

namespace lh {

void AdsManagerQf::Describe(ClassInfo<AdsManagerQf>& c) {
  c.Field("myPlacementId", &AdsManagerQf::myPlacementId);
  // Senders must use the registered text "AdsIntlize", which is spelled differently from the
  // method's name.
  c.Message("AdsIntlize", &AdsManagerQf::AdsInitialize);
  c.Message("ShowInterstitial", &AdsManagerQf::ShowInterstitial);
  c.Message("ShowNetworkBInterstitial", &AdsManagerQf::ShowNetworkBInterstitial);
  c.Message("showads_networkC", &AdsManagerQf::showads_networkC);
  c.Message("showadreward", &AdsManagerQf::showadreward);
}

// The placement name is read once here; changing myPlacementId later does not alter the set.
void AdsManagerQf::Awake() { networks_ = AdNetworkSet::Create(GetWorld(), myPlacementId); }

void AdsManagerQf::Update() {
  // Every notification only logs: this manager never pays.
  networks_.TickAndDrain(GetWorld().GetTime().RealTimeSinceStartup(), [](const AdNotice& notice) {
    std::string text = "AdsManagerQf: network " + notice.network + " " + ToString(notice.kind);
    // Notices without a placement leave out the brackets, so an interstitial's line ends in "
    // [interstitial]" and one for no placement ends after the kind.
    if (!notice.placement.empty()) text += " [" + notice.placement + "]";
    Log::Info(text);
  });
}

std::string AdsManagerQf::CreateAdRequest(const std::string& testDeviceA, const std::string& testDeviceB) {
  return "test devices: simulator, " + testDeviceA + ", " + testDeviceB +
         "; keyword game; gender male; birthday 1985-01-01; not child-directed; color_bg 9B30FF";
}

void AdsManagerQf::AdsInitialize() {
  QfData* ads = QfData::mee.Get();
  networks_.a->Initialize(ads ? ads->AppId : std::string());
  // Only network C is guarded against a second initialisation here, because showads_networkC or
  // showadreward may have started it earlier.
  if (!networks_.c->IsInitialized()) networks_.c->Initialize(ads ? ads->NetworkCId : std::string());
  RequestInterstitial();
  // Network B once for rewarded videos, then again for interstitials.
  networks_.b->Initialize(ads ? ads->NetworkBId : std::string());
  networks_.b->Initialize(ads ? ads->NetworkBId : std::string());
  LoadNetworkBInterstitial();
}

void AdsManagerQf::RequestInterstitial() {
  // Hiding comes before the load so that the old interstitial is given up before a new one is
  // asked for.
  networks_.a->Hide(AdNetworkSet::kInterstitial);
  const auto& settings = GetWorld().GetSettings();
  Log::Info("AdsManagerQf interstitial request: " +
            CreateAdRequest(settings.Get("ads.A.testDevice"), settings.Get("ads.A.testDevice2")));
  networks_.a->Load(AdNetworkSet::kInterstitial);
}

void AdsManagerQf::RequestRewardBasedVideo() { networks_.a->Load(AdNetworkSet::kRewarded); }

void AdsManagerQf::ShowInterstitial() {
  if (networks_.a->IsReady(AdNetworkSet::kInterstitial)) {
    networks_.a->Show(AdNetworkSet::kInterstitial);
  } else {
    Log::Info("Interstitial is not ready yet");
  }
}

void AdsManagerQf::ShowRewardBasedVideo(int) {
  if (networks_.a->IsReady(AdNetworkSet::kRewarded)) {
    networks_.a->Show(AdNetworkSet::kRewarded);
  } else {
    Log::Info("Reward based video ad is not ready yet");
  }
}

void AdsManagerQf::ShowNetworkBInterstitial() {
  if (networks_.b->IsReady(AdNetworkSet::kInterstitial)) {
    networks_.b->Show(AdNetworkSet::kInterstitial);
    return;
  }
  // Nothing is ready at B, so this load serves a later call while A's interstitial, if ready, is
  // shown now.
  networks_.b->Load(AdNetworkSet::kInterstitial);
  ShowInterstitial();
}

void AdsManagerQf::LoadNetworkBInterstitial() {
  if (!networks_.b->IsReady(AdNetworkSet::kInterstitial)) networks_.b->Load(AdNetworkSet::kInterstitial);
}

void AdsManagerQf::ShowNetworkBRewardVideo(int) {
  if (networks_.b->IsReady(AdNetworkSet::kRewarded)) {
    networks_.b->Show(AdNetworkSet::kRewarded);
    return;
  }
  QfData* ads = QfData::mee.Get();
  // With no rewarded video at B, the network is initialised again rather than loaded, since it
  // fills this placement itself; A's video then takes over for this request.
  networks_.b->Initialize(ads ? ads->NetworkBId : std::string());
  ShowRewardBasedVideo(0);
}

void AdsManagerQf::showads_networkC() {
  if (!networks_.c->IsInitialized()) {
    QfData* ads = QfData::mee.Get();
    networks_.c->Initialize(ads ? ads->NetworkCId : std::string());
    // The first call on an uninitialised network only starts it. Showing takes a later call, once
    // the placement is ready.
    return;
  }
  if (networks_.c->IsReady(AdNetworkSet::kDefaultPlacementC)) networks_.c->Show(AdNetworkSet::kDefaultPlacementC);
}

void AdsManagerQf::showadreward() {
  if (!networks_.c->IsInitialized()) {
    QfData* ads = QfData::mee.Get();
    networks_.c->Initialize(ads ? ads->NetworkCId : std::string());
  }
}

}  // namespace lh
