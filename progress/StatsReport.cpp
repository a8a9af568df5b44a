/*
 * Copies the running player stats from the registry in Master into one JSON object, taking the
 * level reached from the separate level store.
 */
#include "progress/StatsReport.h"

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "progress/StatsController.h"

namespace lh {

nlohmann::json StatsReport() {
  nlohmann::json section = nlohmann::json::object();
  const StatsController* stats = Master::Stats.Get();
  if (!stats) return section;
  const LevelDataController* levels = Master::LevelData.Get();
  section["Gem"] = stats->Gem();
  section["Star"] = stats->Star();
  section["Energy"] = stats->Energy();
  section["MaxEnergy"] = stats->MaxEnergy();
  section["timeRemainingCountdownEnergy"] = stats->timeRemainingCountdownEnergy;
  section["TimesPlay"] = stats->TimesPlay();
  section["TimesLevelComplete"] = stats->TimesLevelComplete();
  // A missing level store gives 0, so the key is present whenever the stats are.
  section["lastLevel"] = levels ? levels->lastLevel : 0;
  return section;
}

}  // namespace lh
