/*
 * Prices a full energy refill when opened, then lets the player continue, pay with gems, ask for a
 * video or leave. OnOpen stores the arguments and the price that the button handlers use later.
 * Continuing and paying both end in CloseAndContinue, which turns the stored arguments into a
 * scene change behind the curtain. A video reward arrives separately through the registry slot and
 * only adds energy and closes.
 */
#include "ui/dialogs/FillEnergyDialog.h"

#include <charconv>
#include <utility>

#include "battle/GameplayController.h"
#include "core/AudioController.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "services/ads/QfData.h"
#include "services/ads/RewardAdCall.h"
#include "ui/UIController.h"

namespace lh {


namespace {

constexpr float kTransitionTime = 0.6f;
constexpr float kTransitionDelay = 0.2f;

void PlayBuySound() {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_buy", -1);
}

/// The level index of a "GoToLevel" argument; a text that is not a whole number gives nothing.
bool ParseLevel(const std::string& text, int& level) {
  const char* end = text.data() + text.size();
  // Parsing must use up the whole text: "12" gives 12, while "12a" stops at the "a" and fails the
  // end test. Empty text and numbers too large for an int fail through `ec`.
  const auto [ptr, ec] = std::from_chars(text.data(), end, level);
  return ec == std::errc() && ptr == end;
}

}  // namespace

void FillEnergyDialog::Describe(ClassInfo<FillEnergyDialog>& c) {
  c.Inherit<DialogController>();
  c.Field("controlGroup", &FillEnergyDialog::controlGroup);
  c.Message("ContinueButton_OnClick", &FillEnergyDialog::ContinueButton_OnClick);
  c.Message("UseGemButton_OnClick", &FillEnergyDialog::UseGemButton_OnClick);
  c.Message("InviteFriendButton_OnClick", &FillEnergyDialog::InviteFriendButton_OnClick);
  c.Message("CloseButton_OnClick", &FillEnergyDialog::CloseButton_OnClick);
  // The base's plain close would skip the way back to the menu.
  c.Message("Close", &FillEnergyDialog::CloseButton_OnClick);
}

void FillEnergyDialog::AssignObjects() {
  Entity* value = Master::GetChildByName(&GetEntity(), "GemValue");
  gemLabel = value ? value->GetComponent<Label>() : nullptr;
}

void FillEnergyDialog::OnOpen(const std::vector<std::string>& arguments, std::function<void()>) {
  // Registers this dialog as the receiver before any video can be asked for.
  mee = this;
  agruments = arguments;
  const StatsController* stats = Master::Stats.Get();
  // With a cap of 20, 14 energy and 3 gems per energy, 6 are missing and the price is 18. Without
  // stats both values are 0.
  energyNeedToFill = stats ? stats->MaxEnergy() - stats->Energy() : 0;
  gemRequire = stats ? energyNeedToFill * stats->GemPerEnergy() : 0;
  if (Label* label = gemLabel.Get()) label->SetText(std::to_string(gemRequire));
  for (int i = 0; i < static_cast<int>(controlGroup.size()); ++i) {
    if (Entity* control = controlGroup[i].Get()) control->SetActive(i == kContinueControl);
  }
}

void FillEnergyDialog::ContinueButton_OnClick() {
  PlayBuySound();
  CloseAndContinue();
}

void FillEnergyDialog::UseGemButton_OnClick() {
  StatsController* stats = Master::Stats.Get();
  // Too few gems, or no stats, ends here: nothing is charged and the stored arguments are not
  // followed.
  if (!stats || stats->Gem() < gemRequire) {
    Master::PlaySoundButtonClick();
    Close(nullptr);
    return;
  }
  PlayBuySound();
  stats->SetEnergy(stats->MaxEnergy());
  // Charges the price fixed in OnOpen, the same number the label shows.
  stats->SetGem(stats->Gem() - gemRequire);
  CloseAndContinue();
}

void FillEnergyDialog::InviteFriendButton_OnClick() {
  if (QfData* ads = QfData::mee.Get()) ads->ShowNetworkBRewardVideo(RewardAdCall::RewardType_enum::Health_reward);
}

void FillEnergyDialog::GiveEnergy() {
  // At the cap nothing is added, but the dialog still closes.
  if (StatsController* stats = Master::Stats.Get(); stats && stats->Energy() < stats->MaxEnergy())
    stats->SetEnergy(stats->Energy() + 1);
  Close(nullptr);
}

void FillEnergyDialog::CloseButton_OnClick() {
  Close([] {
    // Looked up when the callback runs; outside a battle there is no gameplay controller, so the
    // dialog merely closes.
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->GoToMenu();
  });
}

// The work runs in the close callback, which therefore captures the world and not `this`.
void FillEnergyDialog::CloseAndContinue() {
  // The arguments are copied: the dialog is gone by the time the curtain is half closed.
  Close([args = agruments, world = &GetWorld()] {
    if (args.empty()) return;
    Log::Info(args[0]);
    std::function<void()> halfWay;
    if (args[0] == kReplayScene) {
      halfWay = [world] {
        // Time goes back to normal speed before loading, so a pause or speed change does not carry
        // over into the new scene.
        world->GetTime().SetTimeScale(1);
        world->Scenes().ReloadScene();
      };
    } else if (args[0] == kGoToLevel) {
      int level = 0;
      if (args.size() < 2 || !ParseLevel(args[1], level)) {
        Log::Warning("energy dialog: \"GoToLevel\" without a level index");
        return;
      }
      halfWay = [world, level] {
        world->GetTime().SetTimeScale(1);
        // The level is chosen before "Play" loads, so the scene can read it on starting.
        if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel = level;
        world->Scenes().LoadScene("Play");
      };
    } else {
      // An unknown request only closes; returning here also keeps the empty `halfWay` from being
      // called below.
      return;
    }
    if (UIController* ui = Master::UI.Get()) {
      ui->Transition(std::move(halfWay), nullptr, kTransitionTime, kTransitionDelay);
    } else {
      halfWay();
    }
  });
}

}  // namespace lh
