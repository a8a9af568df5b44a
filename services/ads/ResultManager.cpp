/*
 * Pays out a completed video according to its kind. Start lets one instance hold `mee`, through
 * which Ads_NewManager reaches VideoReward; the amounts and the waiting dialogs come from the
 * current GameRegistry.
 */
#include "services/ads/ResultManager.h"

#include <string>

#include "core/GameRegistry.h"
#include "core/Master.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "progress/StatsController.h"
#include "core/MyToast.h"

namespace lh {


void ResultManager::Describe(ClassInfo<ResultManager>&) {}

void ResultManager::Start() {
  if (ResultManager* other = mee.Get(); other && other != this) {
    // A later instance removes just this component and leaves its entity alive.
    GetWorld().Destroy(*this);
    return;
  }
  mee = this;
}

void ResultManager::VideoReward(RewardAdCall::RewardType_enum kind) {
  GameRegistry* registry = GameRegistry::Current();
  // Without a registry there are no amounts or dialogs, so nothing is paid or shown.
  if (!registry) return;
  Log::Info("value reward " + std::to_string(registry->GemValReward));
  switch (kind) {
    case RewardAdCall::RewardType_enum::Health_reward:
      MyToast::MyShowToastMethod(Tr("toast.energyRewarded"));
      // The energy dialog that asked may have closed meanwhile: then the video grants nothing.
      if (VideoRewardReceiver* dialog = registry->FillEnergy.Get()) dialog->OnVideoReward();
      break;
    case RewardAdCall::RewardType_enum::Coins_reward:
      MyToast::MyShowToastMethod(Tr("toast.coinsGemsRewarded"));
      if (StatsController* stats = Master::Stats.Get()) {
        // SetGem takes the new total, not the increase: 10 gems and a reward of 5 give SetGem(15).
        // Stars work alike.
        stats->SetGem(stats->Gem() + registry->GemValReward);
        stats->SetStar(stats->Star() + registry->StarValReward);
      }
      if (VideoRewardReceiver* dialog = registry->FreeReward.Get()) dialog->OnVideoReward();
      break;
  }
}

}  // namespace lh
