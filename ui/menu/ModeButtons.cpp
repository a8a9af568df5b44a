/*
 * Drives the captions and presses of the daily and endless battle buttons. Update works out both
 * captions afresh from level progress, stored records and the local clock, so they follow a new
 * day or a new record without being told. A press checks the conditions again, sets the mode in
 * BattleMode and calls EnterBattle, which either loads the battle scene or, without energy, puts
 * the mode back to campaign.
 */
#include "ui/menu/ModeButtons.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "battle/modes/TodaysChallenge.h"
#include "battle/modes/BattleMode.h"
#include "battle/modes/DailyChallenge.h"
#include "battle/modes/EndlessWaves.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/StoredInt.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/ui/Label.h"
#include "progress/ModeRecords.h"
#include "progress/StatsController.h"
#include "ui/UIController.h"

namespace lh {

namespace {

int LastLevel() {
  const LevelDataController* levels = Master::LevelData.Get();
  return levels ? levels->lastLevel : 0;
}

void Show(Label* label, const std::string& text) {
  // Runs every frame for both captions, so the label is touched only when its text really changes.
  if (label && label->Text() != text) label->SetText(text);
}

/// Key of the rule's name as the button shows it (the report keeps the rule's own English name).
const char* RuleKey(DailyChallenge::Rule rule) {
  switch (rule) {
    case DailyChallenge::Rule::TwoUnitKinds:
      return "daily.rule.twoUnitKinds";
    case DailyChallenge::Rule::FasterEnemies:
      return "daily.rule.fasterEnemies";
    case DailyChallenge::Rule::NoSkills:
      return "daily.rule.noSkills";
    case DailyChallenge::Rule::DoubleCoins:
      return "daily.rule.doubleCoins";
  }
  // Reached only by a value outside the four rules above.
  return "";
}

std::string Countdown(long long seconds) {
  char text[32];
  // 3661 seconds give "01:01:01" and 86399 give "23:59:59". Hours are not wrapped at 24, and
  // snprintf keeps the text within the buffer.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

void ModeButtons::Describe(ClassInfo<ModeButtons>& c) {
  c.Message("DailyButton_OnClick", &ModeButtons::DailyButton_OnClick);
  c.Message("EndlessButton_OnClick", &ModeButtons::EndlessButton_OnClick);
}

void ModeButtons::Awake() {
  // Each caption is searched for inside its own button, because both go by the name "Caption".
  Entity& self = GetEntity();
  if (Entity* daily = Master::GetChildByName(&self, "DailyButton"))
    dailyCaption = Master::GetChildComponent<Label>(daily, "Caption");
  if (Entity* endless = Master::GetChildByName(&self, "EndlessButton"))
    endlessCaption = Master::GetChildComponent<Label>(endless, "Caption");
}

void ModeButtons::Update() {
  Show(dailyCaption.Get(), DailyText());
  Show(endlessCaption.Get(), EndlessText());
}

std::string ModeButtons::Today() { return FormatDate(LocalClockSystem::Of(GetWorld()).Now()); }

bool ModeButtons::DailyOpen() const { return LastLevel() >= DailyChallenge::kUnlockLevel; }
bool ModeButtons::EndlessOpen() const { return LastLevel() >= EndlessWaves::kUnlockLevel; }

std::string ModeButtons::DailyText() {
  // The order of the checks sets what is shown: the level needed while locked, then the countdown
  // once today's challenge is won, then today's rule.
  if (!DailyOpen()) return Tr("mode.winLevel", {std::to_string(DailyChallenge::kUnlockLevel)});
  const ModeRecords records(GamePrefs(GetWorld()));
  if (records.DailyWonOn(Today()))
    return Tr("daily.nextIn", {Countdown(ModeRecords::SecondsToNextDay(LocalClockSystem::Of(GetWorld()).Now()))});
  const std::optional<DailyChallenge> today = DailyChallengeOf(Today());
  // When the date yields no challenge the caption falls back to the plain title, and
  // DailyButton_OnClick does nothing beyond its sound.
  return today ? Tr("daily.today", {Tr(RuleKey(today->rule))}) : Tr("daily.title");
}

std::string ModeButtons::EndlessText() {
  if (!EndlessOpen()) return Tr("mode.winLevel", {std::to_string(EndlessWaves::kUnlockLevel)});
  const ModeRecords records(GamePrefs(GetWorld()));
  const int best = records.EndlessBestWave();
  // A best wave of 0 stands for no record yet.
  return best > 0 ? Tr("endless.bestWave", {std::to_string(best)}) : Tr("endless.notPlayed");
}

void ModeButtons::DailyButton_OnClick() {
  Master::PlaySoundButtonClick();
  if (!DailyOpen()) return;
  // Only a win closes the day; while today's challenge has not been won it can be started again.
  if (ModeRecords(GamePrefs(GetWorld())).DailyWonOn(Today())) return;
  std::optional<DailyChallenge> today = DailyChallengeOf(Today());
  if (!today) return;
  // The mode must be set before EnterBattle, which takes it back when there is no energy.
  BattleMode::PlayDaily(std::move(*today));
  EnterBattle();
}

void ModeButtons::EndlessButton_OnClick() {
  Master::PlaySoundButtonClick();
  if (!EndlessOpen()) return;
  BattleMode::PlayEndless();
  EnterBattle();
}

void ModeButtons::EnterBattle() {
  const StatsController* stats = Master::Stats.Get();
  UIController* ui = Master::UI.Get();
  // Here missing stats do not stop the player, unlike in LevelButton, where they count as no
  // energy.
  if (stats && stats->Energy() <= 0) {
    // Undoes the mode the caller has just chosen. LevelButton starts a level without setting a
    // mode, so a leftover daily or endless mode would otherwise carry over into it.
    BattleMode::PlayCampaign();
    if (ui)
      ui->ShowDialog(UIController::Dialog::ListDialogs::FillEnergyDialog, 0.3f, {}, nullptr, nullptr,
                     DialogController::ShowDialogType::FromTop, true, false, true);
    return;
  }
  // The battle takes the energy when it starts, as a campaign level's does.
  World& world = GetWorld();
  // Shared by both branches below, so the same scene loads with or without the curtain. It
  // captures the world and not this button.
  auto enter = [&world] { world.Scenes().LoadScene("Play"); };
  if (ui) {
    ui->Transition(enter, nullptr, kTransitionTime, kTransitionDelay);
  } else {
    enter();
  }
}

}  // namespace lh
