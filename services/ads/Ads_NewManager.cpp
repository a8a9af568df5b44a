/*
 * Runs the three ad networks and turns completed videos into payouts. Awake completes the ids and
 * builds the networks, which every later call relies on; Update then advances them and sends each
 * notice through OnNotice to the handler of its network. A show request walks a fallback chain and
 * stores the wanted reward in RewardAdd. Notices do not carry that kind, so FinalResult_reward
 * pays whatever RewardAdd holds when the ending is handled.
 */
#include "services/ads/Ads_NewManager.h"

#include <sstream>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/ResultManager.h"
#include "services/promotion/MyToast.h"

namespace lh {

namespace {
using Kind = AdNotice::Kind;

// Joins the parts in a fixed order: network, kind, placement, outcome or availability, detail.
// Empty parts vanish with their brackets or colon, so an unavailable "video" placement at C
// without detail ends in " [video] unavailable".
std::string NoticeText(const AdNotice& notice) {
  std::string text = "Ad network " + notice.network + " " + ToString(notice.kind);
  if (!notice.placement.empty()) text += " [" + notice.placement + "]";
  if (notice.kind == Kind::Finished) text += std::string(" ") + ToString(notice.outcome);
  if (notice.kind == Kind::AvailabilityChanged) text += notice.available ? " available" : " unavailable";
  if (!notice.detail.empty()) text += ": " + notice.detail;
  return text;
}
}  // namespace

void Ads_NewManager::Describe(ClassInfo<Ads_NewManager>& c) {
  c.Field("TestDevice", &Ads_NewManager::TestDevice);
  c.Field("myPlacementId", &Ads_NewManager::myPlacementId);
  c.Field("AppId", &Ads_NewManager::AppId);
  c.Field("NetworkAId", &Ads_NewManager::NetworkAId);
  c.Field("RewardBasedVideo_Id", &Ads_NewManager::RewardBasedVideo_Id);
  c.Field("NetworkA_bannerId", &Ads_NewManager::NetworkA_bannerId);
  c.Field("NetworkBId", &Ads_NewManager::NetworkBId);
  c.Field("NetworkCId", &Ads_NewManager::NetworkCId);
  // The quoted names are what senders use, and "AdsIntlize" differs from its method. QfData
  // inherits these entries, so a changed name affects its entities too. The reward shows are
  // absent because they take a kind; RewardAdCall calls them directly.
  c.Message("AdsIntlize", &Ads_NewManager::AdsInitialize);
  c.Message("RequestBanner", &Ads_NewManager::RequestBanner);
  c.Message("CloseNetworkA_banner", &Ads_NewManager::CloseNetworkA_banner);
  c.Message("ShowNetworkA_ad", &Ads_NewManager::ShowNetworkA_ad);
  c.Message("InitNetworkB", &Ads_NewManager::InitNetworkB);
  c.Message("LoadNetworkBInterstitial", &Ads_NewManager::LoadNetworkBInterstitial);
  c.Message("ShowNetworkBInterstitial", &Ads_NewManager::ShowNetworkBInterstitial);
  c.Message("InitNetworkC", &Ads_NewManager::InitNetworkC);
  c.Message("showads_networkC", &Ads_NewManager::showads_networkC);
  c.Message("FinalResult_reward", &Ads_NewManager::FinalResult_reward);
}

void Ads_NewManager::DefaultFromSettings(std::string& field, const char* setting) const {
  // A value set on the entity wins over the build setting.
  if (field.empty()) field = GetWorld().GetSettings().Get(setting);
}

void Ads_NewManager::Awake() {
  DefaultFromSettings(AppId, "ads.A.appId");
  DefaultFromSettings(NetworkAId, "ads.A.interstitialId");
  DefaultFromSettings(RewardBasedVideo_Id, "ads.A.rewardedId");
  DefaultFromSettings(NetworkA_bannerId, "ads.A.bannerId");
  DefaultFromSettings(TestDevice, "ads.A.testDevice");
  DefaultFromSettings(NetworkBId, "ads.B.appKey");
  DefaultFromSettings(NetworkCId, "ads.C.gameId");
  // The set takes its rewarded placement from myPlacementId at this moment, and
  // Show_networkC_reward later shows by the same field, so the field must stay unchanged from here
  // on.
  networks_ = AdNetworkSet::Create(GetWorld(), myPlacementId);
}

void Ads_NewManager::Update() {
  networks_.TickAndDrain(GetWorld().GetTime().RealTimeSinceStartup(),
                         [this](const AdNotice& notice) { OnNotice(notice); });
}

void Ads_NewManager::OnAppPause(bool paused) {
  Log::Info(std::string("Ads_NewManger OnApplicationPause: ") + (paused ? "true" : "false"));
  // Only network B is told about the pause.
  networks_.b->SetPaused(paused);
}

// --- Network A ------------------------------------------------------------------------------

void Ads_NewManager::AdsInitialize() {
  // Initialisation precedes both loads. Networks B and C are started separately, through their own
  // messages.
  networks_.a->Initialize(AppId);
  RequestInterstitial();
  RequestRewardAd();
}

void Ads_NewManager::RequestInterstitial() {
  Log::Info("Network A interstitial requested for " + NetworkAId + " with test device " + TestDevice);
  networks_.a->Load(AdNetworkSet::kInterstitial);
}

void Ads_NewManager::RequestRewardAd() { RequestRewardBasedVideo(); }

void Ads_NewManager::RequestRewardBasedVideo() {
  Log::Info("Network A rewarded video requested for " + RewardBasedVideo_Id);
  networks_.a->Load(AdNetworkSet::kRewarded);
}

void Ads_NewManager::RequestBanner() {
  // A new banner replaces the one on screen, as a new banner object would.
  networks_.a->Hide(AdNetworkSet::kBanner);
  Log::Info("Network A banner requested for " + NetworkA_bannerId + " with test device " + TestDevice);
  networks_.a->Load(AdNetworkSet::kBanner);
  // Setting the flag after the load is early enough, because the Loaded notice is handled only
  // when Update drains the network.
  bannerWanted_ = true;
}

void Ads_NewManager::CloseNetworkA_banner() {
  // Clearing the flag keeps a banner that is still loading from appearing when its Loaded notice
  // arrives.
  bannerWanted_ = false;
  networks_.a->Hide(AdNetworkSet::kBanner);
}

void Ads_NewManager::ShowNetworkA_ad() {
  // This is the last link of the interstitial chain: if A has nothing ready, the request ends
  // silently.
  if (networks_.a->IsReady(AdNetworkSet::kInterstitial)) networks_.a->Show(AdNetworkSet::kInterstitial);
}

void Ads_NewManager::Show_NetworkA_reward(RewardType kind) {
  RewardAdd = kind;
  if (networks_.a->IsReady(AdNetworkSet::kRewarded)) {
    networks_.a->Show(AdNetworkSet::kRewarded);
    return;
  }
  // C serves the present request while A loads for the next one. For Health_reward with B and A
  // both empty, each step stores the same kind again, then C is asked to show.
  Show_networkC_reward(kind);
  RequestRewardBasedVideo();
}

// --- Network B ------------------------------------------------------------------------------

void Ads_NewManager::InitNetworkB() { networks_.b->Initialize(NetworkBId); }

void Ads_NewManager::LoadNetworkBInterstitial() {
  if (!IsNetworkBInterstitialAvailable()) networks_.b->Load(AdNetworkSet::kInterstitial);
}

bool Ads_NewManager::IsNetworkBInterstitialAvailable() const {
  return networks_.b->IsReady(AdNetworkSet::kInterstitial);
}

void Ads_NewManager::ShowNetworkBInterstitial() {
  if (IsNetworkBInterstitialAvailable()) {
    networks_.b->Show(AdNetworkSet::kInterstitial);
    return;
  }
  // B loads for a later request, while this one moves on to C's default placement and from there
  // to A.
  networks_.b->Load(AdNetworkSet::kInterstitial);
  showads_networkC();
}

bool Ads_NewManager::IsNetworkBRewardVideoAvailable() const { return networks_.b->IsReady(AdNetworkSet::kRewarded); }

void Ads_NewManager::ShowNetworkBRewardVideo(RewardType kind) {
  // The kind is stored before anything is shown, so it is in place when the reward notice comes
  // back.
  RewardAdd = kind;
  const bool available = IsNetworkBRewardVideoAvailable();
  Log::Info(std::string("---- ShowRewardVideo available=") + (available ? "True" : "False"));
  if (available) {
    networks_.b->Show(AdNetworkSet::kRewarded);
    return;
  }
  Show_NetworkA_reward(kind);
}

// --- Network C ------------------------------------------------------------------------------

void Ads_NewManager::InitNetworkC() { networks_.c->Initialize(NetworkCId); }

void Ads_NewManager::showads_networkC() {
  if (networks_.c->IsReady(AdNetworkSet::kDefaultPlacementC)) {
    networks_.c->Show(AdNetworkSet::kDefaultPlacementC);
    return;
  }
  ShowNetworkA_ad();
}

void Ads_NewManager::Show_networkC_reward(RewardType kind) {
  RewardAdd = kind;
  // No readiness test: with nothing ready the network refuses and the request ends there.
  networks_.c->Show(myPlacementId);
}

// --- Notifications and the payout -----------------------------------------------------------

void Ads_NewManager::OnNotice(const AdNotice& notice) {
  if (notice.network == networks_.a->Name()) {
    OnNetworkANotice(notice);
  } else if (notice.network == networks_.b->Name()) {
    // A name that matches neither A nor B is treated as network C.
    OnNetworkBNotice(notice);
  } else {
    OnNetworkCNotice(notice);
  }
}

void Ads_NewManager::OnNetworkANotice(const AdNotice& notice) {
  // Payment depends on the Rewarded notice alone; a video that merely reports Closed pays nothing.
  if (notice.placement == AdNetworkSet::kRewarded && notice.kind == Kind::Rewarded) {
    std::ostringstream amount;
    amount << notice.rewardAmount;
    Log::Info("HandleRewardBasedVideoRewarded event received for " + amount.str() + " " + notice.rewardType);
    FinalResult_reward();
    return;
  }
  Log::Info(NoticeText(notice));
  // Loading again on close prepares the next rewarded video without waiting for a request.
  if (notice.placement == AdNetworkSet::kRewarded && notice.kind == Kind::Closed) RequestRewardBasedVideo();
  // The banner shows as soon as it has loaded, unless it was closed meanwhile.
  if (notice.placement == AdNetworkSet::kBanner && notice.kind == Kind::Loaded && bannerWanted_) {
    networks_.a->Show(AdNetworkSet::kBanner);
  }
}

void Ads_NewManager::OnNetworkBNotice(const AdNotice& notice) {
  // Unlike A's handler, this one requests no new video, as B fills its rewarded placement itself.
  if (notice.placement == AdNetworkSet::kRewarded && notice.kind == Kind::Rewarded) {
    Log::Info("----- Reward video rewarded event");
    FinalResult_reward();
    return;
  }
  Log::Info(NoticeText(notice));
}

void Ads_NewManager::OnNetworkCNotice(const AdNotice& notice) {
  // For C the payout hangs on Finished, so a notice of any other kind, even Rewarded, is only
  // logged.
  if (notice.kind != Kind::Finished) {
    Log::Info(NoticeText(notice));
    return;
  }
  // Network C reports every placement's ending alike: a finished video pays what was asked for last.
  switch (notice.outcome) {
    case AdOutcome::Failed: Log::Warning("The ad did not finish due to an error."); break;
    case AdOutcome::Finished: FinalResult_reward(); break;
    case AdOutcome::Skipped: Log::Info(NoticeText(notice)); break;
  }
}

void Ads_NewManager::FinalResult_reward() {
  MyToast::MyShowToastMethod(std::string("Reward Ad Done ") + RewardAdCall::Name(RewardAdd));
  // The manager is looked up at each payout; without one, the toast is all that happens.
  if (ResultManager* result = ResultManager::mee.Get()) result->VideoReward(RewardAdd);
}

}  // namespace lh
