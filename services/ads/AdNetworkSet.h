#pragma once
// The three ad networks one manager works with, made from the build settings: on the desktop each
// is a simulated network (engine/platform/SimulatedAdNetwork.h).
//
//   A, used directly: "interstitial", "rewarded" and "banner", each loaded on request;
//   B, mediation: "interstitial" loaded on request, "rewarded" filled by the network itself;
//   C, video: the default placement "video" and the rewarded placement, both filled by itself.

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdNetwork.h"

namespace lh {

class World;

struct AdNetworkSet {
  /// Placement names of the networks.
  static constexpr const char* kInterstitial = "interstitial";
  static constexpr const char* kRewarded = "rewarded";
  static constexpr const char* kBanner = "banner";
  static constexpr const char* kDefaultPlacementC = "video";

  std::unique_ptr<AdNetwork> a;
  std::unique_ptr<AdNetwork> b;
  std::unique_ptr<AdNetwork> c;

  /// The desktop networks, their fill and outcomes read from the settings of `world`;
  /// `rewardedPlacementC` names network C's rewarded placement.
  static AdNetworkSet Create(World& world, const std::string& rewardedPlacementC);

  /// Advances all three to `realSeconds` and hands their notices to `handle`.
  void TickAndDrain(double realSeconds, const std::function<void(const AdNotice&)>& handle);
};

}  // namespace lh
