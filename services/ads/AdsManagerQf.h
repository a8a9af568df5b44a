#pragma once
// A second ad manager of its own networks, kept for developers: it initialises and shows ads of the
// three networks but only logs their notifications and never pays a reward. No flow of the game
// calls it; a developer reaches its operations by message on its entity.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "services/ads/AdNetworkSet.h"

namespace lh {

class AdsManagerQf : public Component {
 public:
  /// Network C's rewarded placement.
  std::string myPlacementId = "rewardedVideo";

  static void Describe(ClassInfo<AdsManagerQf>& c);

  void Awake() override;
  void Update() override;

  void AdsInitialize();
  /// Replaces the network A interstitial and loads a new one.
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowInterstitial();
  /// The argument is ignored.
  void ShowRewardBasedVideo(int ignored);
  void ShowNetworkBInterstitial();
  void LoadNetworkBInterstitial();
  /// The argument is ignored.
  void ShowNetworkBRewardVideo(int ignored);
  void showads_networkC();
  void showadreward();

  /// The ad request's targeting as this manager describes it for the log.
  static std::string CreateAdRequest(const std::string& testDeviceA, const std::string& testDeviceB);

  const AdNetworkSet& Networks() const { return networks_; }

 private:
  AdNetworkSet networks_;
};

}  // namespace lh
