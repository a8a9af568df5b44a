#include "progress/StatsController.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/Saturate.h"
#include "data/StoredInt.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/prefs/Preferences.h"
#include "progress/EnergyCatchUp.h"

namespace lh {
namespace {

constexpr const char* kLastTimeInGame = "lastTimeInGame";
constexpr const char* kLastTimeRemaining = "lastTimeRemainingEnergy";
/// A stored countdown beyond a day in either direction is no countdown the game wrote.
constexpr int kMaxStoredCountdown = 24 * 60 * 60;

/// `to` - `from`, held to the int range.
int Difference(int from, int to) {
  const std::int64_t d = static_cast<std::int64_t>(to) - from;
  return static_cast<int>(std::min<std::int64_t>(d, std::numeric_limits<int>::max()));
}

void ReportQuest(const char* questID, int amount) {
  if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue(questID, amount, true);
}

}  // namespace

void StatsController::Describe(ClassInfo<StatsController>& c) {
  c.Field("firstGemPerEnergy", &StatsController::firstGemPerEnergy);
  c.Field("increasePercentGemPerEnergyPerLevel", &StatsController::increasePercentGemPerEnergyPerLevel);
}

void StatsController::Awake() {
  if (!Master::Stats) Master::Stats = this;
  ReadData();
}

void StatsController::Start() {
  CheckEnergyGot();
  CountdownTimeEnergy();
}

void StatsController::OnAppPause(bool paused) {
  away_ = paused;
  if (paused) {
    SetLastTimeInGame();
  } else {
    CheckEnergyGot();  // the tick chain keeps running; it is not armed again
  }
}

void StatsController::OnAppQuit() {
  // Away, the stamp of leaving and the countdown stopped with it still stand: a stamp written now
  // would lose the time away.
  if (!away_) SetLastTimeInGame();
}

void StatsController::OnDestroy() {
  if (tick_) GetWorld().GetScheduler().Cancel(tick_);
  tick_ = 0;
}

void StatsController::ReadData() {
  Preferences& prefs = GamePrefs(GetWorld());
  const ProtectedPrefStore& store = prefs.Protected();
  gem_ = ReadStoredInt(store, "Gem");
  star_ = ReadStoredInt(store, "Star");
  maxEnergy_ = kMaxEnergy;
  energy_ = ReadStoredInt(store, "Energy", 0, maxEnergy_);
  timesPlay_ = ReadStoredInt(store, "TimesPlay", 0);
  timesLevelComplete_ = ReadStoredInt(store, "TimesLevelComplete", 0);
  // The rating dialog writes this flag as a plain integer; a protected entry wins when there is one.
  const int rated = store.HasKey("isClickedRating") ? store.GetInt("isClickedRating", 0)
                                                    : prefs.Plain().GetInt("isClickedRating", 0);
  isClickedRating = rated != 0;
}

void StatsController::SaveData() {
  Preferences& prefs = GamePrefs(GetWorld());
  ProtectedPrefStore& store = prefs.Protected();
  store.SetInt("Gem", gem_);
  store.SetInt("Star", star_);
  store.SetInt("Energy", energy_);
  store.SetInt("MaxEnergy", maxEnergy_);
  store.SetInt("TimesPlay", timesPlay_);
  store.SetInt("TimesLevelComplete", timesLevelComplete_);
  prefs.Save();
}

void StatsController::SetGem(int value) {
  if (value > gem_) ReportQuest("08", Difference(gem_, value));
  gem_ = value;
  SaveData();
}

void StatsController::SetStar(int value) {
  if (value > star_) ReportQuest("09", Difference(star_, value));
  star_ = value;
  SaveData();
}

void StatsController::SetEnergy(int value) {
  if (value < energy_) ReportQuest("10", Difference(value, energy_));
  energy_ = std::clamp(value, 0, std::max(maxEnergy_, 0));
  SaveData();
}

void StatsController::SetMaxEnergy(int value) {
  maxEnergy_ = value;
  SaveData();
}

void StatsController::SetTimesPlay(int value) {
  timesPlay_ = value;
  SaveData();
}

void StatsController::SetTimesLevelComplete(int value) {
  timesLevelComplete_ = value;
  SaveData();
}

int StatsController::LastLevel() const {
  const LevelDataController* levels = Master::LevelData.Get();
  return levels ? levels->lastLevel : 0;
}

int StatsController::GemPerEnergy() const {
  return TruncateToInt(
      Master::IncreaseValues(static_cast<float>(firstGemPerEnergy), LastLevel(), increasePercentGemPerEnergyPerLevel));
}

int StatsController::minuteFillPerEnergy() const {
  return TruncateToInt(Master::IncreaseValues(5.0f, LastLevel(), increasePercentGemPerEnergyPerLevel));
}

void StatsController::CheckEnergyGot() {
  Preferences& prefs = GamePrefs(GetWorld());
  const ProtectedPrefStore& store = prefs.Protected();
  const std::string stamp = store.GetString(kLastTimeInGame, "");
  if (stamp.empty()) {
    // First run ever: a full bar.
    SetEnergy(maxEnergy_);
    return;
  }
  const int remaining = ReadStoredInt(store, kLastTimeRemaining, -kMaxStoredCountdown, kMaxStoredCountdown);
  std::int64_t away = 0;
  if (const auto then = ParseDateTime(stamp)) {
    away = std::chrono::duration_cast<std::chrono::seconds>(LocalClockSystem::Of(GetWorld()).Now() - *then).count();
  } else {
    // Without a usable time the time away cannot be counted: it counts as none, so no energy is
    // granted for it and the stored countdown goes on where it stopped.
    Log::Warning(std::string("the stored '") + kLastTimeInGame +
                 "' is not a time stamp; the time away is not counted");
  }
  const EnergyCatchUp caughtUp = EnergyCatchUp::Compute(away, remaining, minuteFillPerEnergy());
  SetEnergy(SaturatingAdd(energy_, caughtUp.gained));
  timeRemainingCountdownEnergy = caughtUp.remaining;
}

void StatsController::CountdownTimeEnergy() {
  tick_ = GetWorld().GetScheduler().Delay(&GetEntity(), 1.0, Clock::Real, [this] { EnergyTick(); });
}

void StatsController::EnergyTick() {
  tick_ = 0;
  if (away_) {
    // The catch-up on return counts the whole time away; a tick now would count it twice.
    CountdownTimeEnergy();
    return;
  }
  if (energy_ < maxEnergy_) {
    --timeRemainingCountdownEnergy;
    if (timeRemainingCountdownEnergy <= 0) {
      SetEnergy(energy_ + 1);
      timeRemainingCountdownEnergy = SaturatingMultiply(minuteFillPerEnergy(), 60);
    }
  } else {
    // A full period starts the moment energy drops below the cap.
    timeRemainingCountdownEnergy = SaturatingMultiply(minuteFillPerEnergy(), 60);
  }
  CountdownTimeEnergy();
}

void StatsController::SetLastTimeInGame() {
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetString(kLastTimeInGame, FormatDateTime(LocalClockSystem::Of(GetWorld()).Now()));
  prefs.Protected().SetInt(kLastTimeRemaining, timeRemainingCountdownEnergy);
  prefs.Save();
}

}  // namespace lh
