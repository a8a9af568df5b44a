#include "progress/StatsController.h"

#include "core/Master.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"

namespace lh {

void StatsController::Describe(ClassInfo<StatsController>&) {}

void StatsController::Awake() {
  if (!Master::Stats) Master::Stats = this;
  ReadData();
}

void StatsController::ReadData() {
  auto* system = GetWorld().GetSystem<PreferencesSystem>();
  Preferences* prefs = system ? &system->Prefs() : nullptr;
  if (!prefs) return;
  timesLevelComplete_ = prefs->Protected().GetInt("TimesLevelComplete", 0);
  // The rating dialog writes this flag as a plain integer; a protected entry wins when there is one.
  const int rated = prefs->Protected().HasKey("isClickedRating") ? prefs->Protected().GetInt("isClickedRating", 0)
                                                                  : prefs->Plain().GetInt("isClickedRating", 0);
  isClickedRating = rated != 0;
}

void StatsController::SetTimesLevelComplete(int value) {
  timesLevelComplete_ = value;
  if (auto* system = GetWorld().GetSystem<PreferencesSystem>()) {
    Preferences* prefs = &system->Prefs();
    prefs->Protected().SetInt("TimesLevelComplete", value);
    prefs->Save();
  }
}

}  // namespace lh
