#pragma once
// A button's request for a rewarded video: the kind of reward it asks for is set on the entity, and
// the click handlers start the rewarded chain at network B, A or C of the ad manager.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class RewardAdCall : public Component {
 public:
  /// What a completed rewarded video pays.
  enum class RewardType_enum {
    Coins_reward = 0,   ///< the free reward on show in the free-reward dialog (gems and stars)
    Health_reward = 1,  ///< one energy
  };

  /// The kind this button asks for.
  RewardType_enum m_enum = RewardType_enum::Coins_reward;

  static void Describe(ClassInfo<RewardAdCall>& c);

  /// The whole rewarded chain, network B first.
  void CallAd_reward();
  /// The chain from network A on.
  void CallAd_reward_networkA();
  /// Network C's rewarded placement only.
  void CallAd_reward_networkC();

  /// "Coins_reward" or "Health_reward"; a value outside the enum gives "Unknown".
  static const char* Name(RewardType_enum kind);
};

}  // namespace lh
