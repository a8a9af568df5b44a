/*
 * Stores the outcome of a battle and then presents it step by step. OnOpen does all the recording
 * and paying at once, while the labels still show dashes on a victory. When the opening animation
 * ends, a victory shows its stars, then the rewards, then unlock notices and the rating question,
 * and last the buttons; a defeat goes straight to the buttons. Each step starts the next through a
 * callback, so a step that dropped its callback would leave the player without buttons. The game's
 * time is stopped meanwhile, so waits and tweens run on real time.
 */
#include "ui/LevelCompleteDialog.h"

#include <optional>
#include <string>
#include <utility>

#include "battle/GameplayController.h"
#include "battle/LevelController.h"
#include "battle/modes/BattleMode.h"
#include "battle/modes/ModeResult.h"
#include "battle/units/BattleRecord.h"
#include "progress/TutorialCalls.h"
#include "core/AudioController.h"
#include "core/EffectController.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "progress/AchievementController.h"
#include "progress/RewardController.h"
#include "progress/StatsController.h"
#include "services/ads/QfData.h"
#include "ui/dialogs/RatingDialog.h"
#include "ui/panels/NewSkillUnlockDialog.h"
#include "ui/panels/NewUnitUnlockDialog.h"

namespace lh {

namespace {

void PlaySound(const char* name, float volume) {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(name, volume);
}

LH_ROUTINE_BODY Routine StarSequence(Handle<LevelCompleteDialog> dialog, std::function<void()> onComplete) {
  // OnOpen sets the time scale to 0, so a wait on game time would never end.
  co_await WaitSeconds(0.1, Clock::Real);
  for (int i = 0; i < 3; ++i) {
    LevelCompleteDialog* d = dialog.Get();
    if (!d) co_return;
    if (i > 0) {
      // Leaves the loop but still runs `onComplete`, unlike the co_return for a destroyed dialog.
      // With 2 stars, indexes 0 and 1 are shown and index 2 stops here.
      if (d->star <= i) break;
      co_await WaitSeconds(0.5, Clock::Real);
      // The dialog may have been destroyed during the wait, so the handle is asked again after
      // each one.
      d = dialog.Get();
      if (!d) co_return;
    }
    d->doShowStar(i);
  }
  if (onComplete) onComplete();
}

// Calls `then` without a check, so it must not be empty.
LH_ROUTINE_BODY Routine AfterWait(double seconds, std::function<void()> then) {
  co_await WaitSeconds(seconds, Clock::Real);
  then();
}

}  // namespace

void LevelCompleteDialog::Describe(ClassInfo<LevelCompleteDialog>& c) {
  // Brings in the base's `isAutoPlaySound` field and its "Close" message, which would otherwise
  // not be registered for this class.
  c.Inherit<DialogController>();
  c.Message("MenuButton_OnClick", &LevelCompleteDialog::MenuButton_OnClick);
  c.Message("NextButton_OnClick", &LevelCompleteDialog::NextButton_OnClick);
  c.Message("ReplayButton_OnClick", &LevelCompleteDialog::ReplayButton_OnClick);
  c.Message("ShareFacebookButton_OnClick", &LevelCompleteDialog::ShareFacebookButton_OnClick);
  c.Message("ShareTwitterButton_OnClick", &LevelCompleteDialog::ShareTwitterButton_OnClick);
}

// Grades the share of allowed losses that was used up. With 10 allowed, 1 dead is 10 % and gives 3
// stars, 2 dead is exactly 20 % and gives 2, and 5 dead is 50 % and gives 1. A victory never gives
// 0; that value is kept for a defeat.
int LevelCompleteDialog::StarsForUnitsDead(int unitsDead, int allowedDead) {
  const float p = static_cast<float>(unitsDead) / static_cast<float>(allowedDead) * 100;
  if (p < 20) return 3;
  if (p < 45) return 2;
  return 1;
}

void LevelCompleteDialog::AssignObjects() {
  Entity& self = GetEntity();
  completeStatusTexture = Master::GetChildComponent<PictureWidget>(&self, "CompleteStatus");
  for (int i = 0; i < 3; ++i) {
    stars[i] = Master::GetChildByName(&self, "Star_" + std::to_string(i + 1));
    // Hidden until doShowStar brings them in one by one.
    if (Entity* s = stars[i].Get()) s->SetActive(false);
  }
  starReward = Master::GetChildByName(&self, "StarReward");
  starRewardLabel = Master::GetChildComponent<Label>(&self, "StarRewardLabel");
  gemReward = Master::GetChildByName(&self, "GemReward");
  gemRewardLabel = Master::GetChildComponent<Label>(&self, "GemRewardLabel");
  allButtons = Master::GetChildByName(&self, "AllButtons");
  buttonsGrid = Master::GetChildComponent<Grid>(&self, "Buttons");
  nextButton = Master::GetChildByName(&self, "NextButton");
  shareButtons = Master::GetChildByName(&self, "ShareButtons");
}

void LevelCompleteDialog::OnCreate() {
  // The show/hide sound comes with the buttons instead.
  isAutoPlaySound = false;
}

void LevelCompleteDialog::SetRewardLabels(const std::string& starText, const std::string& gemText) {
  if (Label* l = starRewardLabel.Get()) l->SetText(starText);
  if (Label* l = gemRewardLabel.Get()) l->SetText(gemText);
}

// Does not call the base, so the opener's callback is not kept. The menu, next and replay buttons
// each give Close their own action instead.
void LevelCompleteDialog::OnOpen(const std::vector<std::string>&, std::function<void()>) {
  // The result is stored in one save: its stars, gems, level, counters and feats together.
  std::optional<Preferences::SaveBatch> oneSave;
  // The batch lives until this function returns, so what is stored below falls within it. Without
  // a preferences system the optional stays empty.
  if (auto* prefs = GetWorld().GetSystem<PreferencesSystem>()) oneSave.emplace(prefs->Prefs());
  TutorialCalls::CheckAndFinishTutorial(-1);
  GetWorld().GetTime().SetTimeScale(0);
  SetRewardLabels("--", "--");
  if (Entity* bar = allButtons.Get()) {
    // Parked at the hidden height, which is where the slide in ShowAllButtons starts from.
    bar->SetLocalPosition({bar->LocalPosition().x, kButtonsHiddenY});
    bar->SetActive(false);
  }

  const GameplayController* gameplay = Master::Gameplay.Get();
  // Counts as a victory unless a gameplay controller reports a loss.
  isVictory = !(gameplay && gameplay->IsLost());
  LevelDataController* levels = Master::LevelData.Get();
  const int level = levels ? levels->currentLevel : 1;
  // A daily or endless battle keeps its own records instead of a level's, and unlocks nothing.
  const bool campaign = BattleMode::Current() == BattleMode::Kind::Campaign;
  const LevelController* spawner = Master::Level.Get();
  // Must be worked out before SetLastLevel below: once the win is recorded, a first win would look
  // like a replay and its unlock notices would be skipped. With 4 as the last level, winning 5
  // gives false here. Other modes count as already played, so they announce nothing.
  isPlayedThisLevel = !campaign || (levels && level <= levels->lastLevel);
  if (AudioController* audio = Master::Audio.Get()) audio->StopBackgroundMusic();

  if (isVictory) {
    StatsController* stats = Master::Stats.Get();
    if (stats) stats->SetTimesLevelComplete(stats->TimesLevelComplete() + 1);
    PlaySound("snd_victory_2", 0.8f);
    const int allowed = spawner ? spawner->currentLevelData.NumberOfUnitsAllowedDead : 0;
    star = StarsForUnitsDead(gameplay ? gameplay->unitsDead : 0, allowed);
    if (PictureWidget* banner = completeStatusTexture.Get()) banner->SetSprite(kVictoryBanner);
    // The gems are full only for a level beyond the highest reached, so both are paid before the
    // level is recorded.
    if (!campaign) {
      const ModeReward reward = RecordModeResult(GetWorld(), true, spawner ? spawner->currentWave : 0);
      // Kept in the fields until ShowRewardsThenButtons writes them over the dashes.
      gemRewardValue = reward.gems;
      starRewardValue = reward.stars;
    } else {
      gemRewardValue = RewardController::GetGemReward(level, star);
      starRewardValue = RewardController::GetStarReward(level, star);
    }
    if (levels && campaign) {
      levels->SetLastLevel(level);
      levels->SetStarAtLevel(level, star);
    }
    BattleRecord::RecordStars(star);
  } else {
    PlaySound("snd_defeat", 0.3f);
    star = 0;
    if (PictureWidget* banner = completeStatusTexture.Get()) {
      banner->SetSprite(kDefeatBanner);
      if (Label* word = banner->GetEntity().GetComponentInChildren<Label>()) word->SetText(Tr("levelComplete.defeat"));
    }
    const ModeReward reward = RecordModeResult(GetWorld(), false, spawner ? spawner->currentWave : 0);
    // A defeat skips the reward step, so its labels are filled here at once.
    SetRewardLabels(std::to_string(reward.stars), std::to_string(reward.gems));
    if (Entity* next = nextButton.Get()) GetWorld().Destroy(*next);
    // Closes the gap that the removed button leaves in the row.
    if (Grid* grid = buttonsGrid.Get()) grid->Reposition();
    if (Entity* share = shareButtons.Get()) share->SetActive(false);
  }
  // A won daily or endless battle has no next level to go to. A defeat has already lost this
  // button above.
  if (isVictory && !campaign) {
    if (Entity* next = nextButton.Get()) GetWorld().Destroy(*next);
    if (Grid* grid = buttonsGrid.Get()) grid->Reposition();
  }
  CountAdOpportunity(isVictory);
  BattleRecord::RecordResultShown();
  // Comes after the stars and the level are recorded, so the feats find the result already in
  // place.
  if (AchievementController* feats = AchievementController::mee.Get())
    feats->OnBattleRecorded(level, isVictory, gameplay ? gameplay->unitsDead : 0);
}

void LevelCompleteDialog::CountAdOpportunity(bool victory) {
  if (QfData* ads = QfData::mee.Get()) ads->Show_Ad(victory ? ads->AddDelay : ads->AddDelay_lf, victory ? "LC" : "LF");
}

void LevelCompleteDialog::OnShowComplete() {
  if (!isVictory) {
    ShowAllButtons();
    return;
  }
  // The callback can run much later, so it holds a handle and does nothing if the dialog is gone
  // by then.
  Handle<LevelCompleteDialog> self = this;
  ShowStar([self] {
    if (LevelCompleteDialog* d = self.Get()) d->ShowRewardsThenButtons();
  });
}

void LevelCompleteDialog::ShowStar(std::function<void()> onComplete) {
  // Started on the dialog's own entity, so the base's OnDestroy stops it together with the dialog.
  GetWorld().GetScheduler().Start(&GetEntity(), StarSequence(this, std::move(onComplete)));
}

void LevelCompleteDialog::doShowStar(int starIndex) {
  Entity* s = stars[starIndex].Get();
  if (!s) return;
  s->SetActive(true);
  s->SetLocalScale({0.1f, 0.1f});
  Handle<Entity> shown = s;
  // Grows from 0.1 past its size to 1.4 in 0.1 s, then settles at 1 in 0.07 s. SetUpdate(true)
  // keeps both tweens moving while the time scale is 0.
  Tween::Scale(*s, 1.4f, 0.1f).SetUpdate(true).OnComplete([shown] {
    PlaySound("snd_showStar", 0.5f);
    if (Entity* e = shown.Get()) Tween::Scale(*e, 1.0f, 0.07f).SetUpdate(true);
  });
  if (EffectController* effect = Master::Effect.Get()) effect->ShakeCamera(4, 0.3f, 3, 1);
}

void LevelCompleteDialog::ShowRewardsThenButtons() {
  Handle<LevelCompleteDialog> self = this;
  // The steps are written last to first: each lambda captures the one that follows it. They
  // capture by value, because this method has returned long before they run.
  auto showRewards = [self] {
    LevelCompleteDialog* d = self.Get();
    if (!d) return;
    PlaySound("snd_getReward", -1);
    if (EffectController* effect = Master::Effect.Get())
      effect->CreateEffect("Effect_Star", d->GetEntity().LocalPosition(), 2);
    d->SetRewardLabels(std::to_string(d->starRewardValue), std::to_string(d->gemRewardValue));
    auto buttons = [self] {
      if (LevelCompleteDialog* dialog = self.Get()) dialog->ShowAllButtons();
    };
    auto rating = [buttons] { RatingDialog::ShowIfDue(buttons); };
    auto next = [self, rating] {
      LevelCompleteDialog* dialog = self.Get();
      if (!dialog) return;
      // A level won before has nothing new to announce, so it goes straight to the rating
      // question.
      if (dialog->isPlayedThisLevel) {
        rating();
        return;
      }
      // A level won for the first time may unlock units, then skills, each announced in turn.
      auto skills = [rating] {
        if (SkillDataController* store = Master::SkillData.Get()) {
          NewSkillUnlockDialog::CheckSkillUnlock(*store, rating);
        } else {
          // Without the skill data the chain must still go on, or the buttons would never appear;
          // the unit check below does the same.
          rating();
        }
      };
      if (UnitDataController* store = Master::UnitData.Get()) {
        NewUnitUnlockDialog::CheckUnitUnlock(*store, skills);
      } else {
        skills();
      }
    };
    // Leaves the rewards on view for 0.7 s before a notice can cover them.
    d->GetWorld().GetScheduler().Start(&d->GetEntity(), AfterWait(0.7, next));
  };
  GetWorld().GetScheduler().Start(&GetEntity(), AfterWait(0.7, showRewards));
}

void LevelCompleteDialog::ShowAllButtons() {
  PlayShowHideSound();
  Entity* bar = allButtons.Get();
  if (!bar) {
    // With no bar to slide in, clicks are allowed at once; otherwise the handlers would ignore
    // every press.
    isCanClick = true;
    return;
  }
  bar->SetActive(true);
  Handle<LevelCompleteDialog> self = this;
  Tween::LocalMoveY(*bar, kButtonsShownY, 0.2f).SetUpdate(true).OnComplete([self] {
    LevelCompleteDialog* d = self.Get();
    if (!d) return;
    // Set only when the slide has ended, so presses on the moving buttons do nothing.
    d->isCanClick = true;
    const StatsController* stats = Master::Stats.Get();
    // Points the player back to the menu only when there are enough stars to spend and the upgrade
    // tutorial is still to be done.
    if (stats && stats->Star() >= kStarsToPointAtUpgrades &&
        !TutorialCalls::IsTutorialDone(TutorialCalls::UpgradeStatsOfUnit))
      TutorialCalls::CheckAndStartTutorial(TutorialCalls::ReturnToMenu);
  });
}

void LevelCompleteDialog::MenuButton_OnClick() {
  if (!isCanClick) return;
  Master::PlaySoundButtonClick();
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::ReturnToMenu);
  // Runs after the closing animation and looks the gameplay controller up only then, so no pointer
  // is held during the wait.
  Close([] {
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->GoToMenu();
  });
}

void LevelCompleteDialog::NextButton_OnClick() {
  if (!isCanClick) return;
  Master::PlaySoundButtonClick();
  Close([] {
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->GoToNextLevel();
  });
}

void LevelCompleteDialog::ReplayButton_OnClick() {
  if (!isCanClick) return;
  Master::PlaySoundButtonClick();
  Close([] {
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->ReplayGame();
  });
}

void LevelCompleteDialog::ShareFacebookButton_OnClick() {
  if (!isCanClick) return;
  Master::PlaySoundButtonClick();
}

void LevelCompleteDialog::ShareTwitterButton_OnClick() {
  if (!isCanClick) return;
  Master::PlaySoundButtonClick();
}

}  // namespace lh
