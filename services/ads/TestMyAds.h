#pragma once
// The developer panel of the ads: one button per operation of the ad manager, and the test push
// notification. It lives in its own template ("Services/TestMyAds") that no flow of the game
// opens; a developer instantiates it (for example from a scene of their own).

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class Entity;

class TestMyAds : public Component {
 public:
  static void Describe(ClassInfo<TestMyAds>& c);

  /// The panel's parts draw on the layer of its root.
  void Awake() override;

  void CallAd_initialize();
  void CallAd();
  void CallAd_Banner();
  void Close_Banner();
  void networkB_initialize();
  void networkB_load();
  void CallAd_networkB();
  void networkC_initialize();
  void CallAd_networkC();
  /// The rewarded chain; the kind is read from the pressed button's RewardAdCall (coins without one).
  void CallAd_reward(Entity* button);
  void Test_notifiaction();
};

}  // namespace lh
