#include "battle/modes/TodaysChallenge.h"

#include <stdexcept>
#include <vector>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/UnitDataController.h"

namespace lh {

std::optional<DailyChallenge> DailyChallengeOf(const std::string& date) {
  const LevelDataController* levels = Master::LevelData.Get();
  UnitDataController* units = Master::UnitData.Get();
  if (!levels || !units || levels->totalLevel < DailyChallenge::kLastPatternLevel) return std::nullopt;
  // The unit store reads its table when it starts; a battle started at once from the command line
  // asks before that.
  if (units->listUnitData.empty()) units->LoadUnitData();
  std::vector<std::string> open;
  for (const auto& unit : units->listUnitData)
    if (unit.UnlockAtLevel <= DailyChallenge::kUnlockLevel + 1) open.push_back(unit.UnitID);
  try {
    return MakeDailyChallenge(date, levels->levelDataCollection, open);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace lh
