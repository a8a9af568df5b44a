#pragma once
// Turns a completed rewarded video into its reward: one energy through the energy dialog that
// asked for it, or the free reward on show (gems and stars) into the player's stats.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/ads/RewardAdCall.h"

namespace lh {

class ResultManager : public Component {
 public:
  static Handle<ResultManager> mee;

  static void Describe(ClassInfo<ResultManager>& c);

  void Start() override;

  /// Pays the reward of `kind`; main thread only.
  void VideoReward(RewardAdCall::RewardType_enum kind);
};

}  // namespace lh
