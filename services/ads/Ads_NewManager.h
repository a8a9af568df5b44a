#pragma once
// The work of the three ad networks: initialising them, the interstitial chain of the developer
// panel (B → C's default placement → A), the rewarded chain (B → A → C) and the payout of a
// completed rewarded video. The networks report through notifications that are drained on the main
// thread, so every payout runs on the game's thread whatever the network does.

#include <memory>
#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "services/ads/AdNetworkSet.h"
#include "services/ads/RewardAdCall.h"

namespace lh {

class Ads_NewManager : public Component {
 public:
  using RewardType = RewardAdCall::RewardType_enum;

  // Settings of the entity (the identifiers default to the build settings).
  /// Network A test device id, 32 hexadecimal characters.
  std::string TestDevice;
  /// Network C rewarded placement.
  std::string myPlacementId = "rewardedVideo";
  /// Network A application id.
  std::string AppId;
  /// Network A interstitial unit.
  std::string NetworkAId;
  /// Network A rewarded-video unit.
  std::string RewardBasedVideo_Id;
  /// Network A banner unit.
  std::string NetworkA_bannerId;
  /// Network B application key.
  std::string NetworkBId;
  /// Network C game id.
  std::string NetworkCId;

  /// Kind of the rewarded video asked for last; every show request sets it first.
  RewardType RewardAdd = RewardType::Coins_reward;

  static void Describe(ClassInfo<Ads_NewManager>& c);

  void Awake() override;
  /// Advances the networks and handles their notifications, on the game's thread.
  void Update() override;
  void OnAppPause(bool paused) override;

  // Network A.
  void AdsInitialize();
  void RequestInterstitial();
  void RequestRewardAd();
  void RequestRewardBasedVideo();
  void RequestBanner();
  void CloseNetworkA_banner();
  void ShowNetworkA_ad();
  void Show_NetworkA_reward(RewardType kind);

  // Network B.
  void InitNetworkB();
  void LoadNetworkBInterstitial();
  bool IsNetworkBInterstitialAvailable() const;
  void ShowNetworkBInterstitial();
  bool IsNetworkBRewardVideoAvailable() const;
  void ShowNetworkBRewardVideo(RewardType kind);

  // Network C.
  void InitNetworkC();
  void showads_networkC();
  void Show_networkC_reward(RewardType kind);

  /// Pays `RewardAdd`: the toast, then the payout of the result manager.
  void FinalResult_reward();

  /// The three networks, made when the manager is created (after its fields are set).
  AdNetwork& NetworkA() const { return *networks_.a; }
  AdNetwork& NetworkB() const { return *networks_.b; }
  AdNetwork& NetworkC() const { return *networks_.c; }

 private:
  /// The completion notifications of the three networks; all but the rewards only log.
  void OnNotice(const AdNotice& notice);
  void OnNetworkANotice(const AdNotice& notice);
  void OnNetworkBNotice(const AdNotice& notice);
  void OnNetworkCNotice(const AdNotice& notice);
  /// A field left empty on the entity takes the build setting `setting`.
  void DefaultFromSettings(std::string& field, const char* setting) const;

  AdNetworkSet networks_;
  bool bannerWanted_ = false;  ///< a banner was requested and not closed since
};

}  // namespace lh
