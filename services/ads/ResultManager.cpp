#include "services/ads/ResultManager.h"

#include <string>

#include "core/Master.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "progress/StatsController.h"
#include "services/promotion/MyToast.h"
#include "ui/dialogs/FillEnergyDialog.h"
#include "ui/dialogs/FreeRewardDialog.h"

namespace lh {

Handle<ResultManager> ResultManager::mee;

void ResultManager::Describe(ClassInfo<ResultManager>&) {}

void ResultManager::Start() {
  if (ResultManager* other = mee.Get(); other && other != this) {
    GetWorld().Destroy(*this);
    return;
  }
  mee = this;
}

void ResultManager::VideoReward(RewardAdCall::RewardType_enum kind) {
  Log::Info("value reward " + std::to_string(FreeRewardDialog::GemValReward));
  switch (kind) {
    case RewardAdCall::RewardType_enum::Health_reward:
      MyToast::MyShowToastMethod(Tr("toast.energyRewarded"));
      // The energy dialog that asked may have closed meanwhile: then the video grants nothing.
      if (FillEnergyDialog* dialog = FillEnergyDialog::mee.Get()) dialog->GiveEnergy();
      break;
    case RewardAdCall::RewardType_enum::Coins_reward:
      MyToast::MyShowToastMethod(Tr("toast.coinsGemsRewarded"));
      if (StatsController* stats = Master::Stats.Get()) {
        stats->SetGem(stats->Gem() + FreeRewardDialog::GemValReward);
        stats->SetStar(stats->Star() + FreeRewardDialog::StarValReward);
      }
      if (FreeRewardDialog* dialog = FreeRewardDialog::mee.Get()) dialog->SetRandomReward();
      break;
  }
}

}  // namespace lh
