/*
 * Takes the game straight into a battle, returning an empty text on success or a message saying
 * what stopped it. The checks come first, the battle mode is set next and the scene is loaded
 * last, so a request refused by a check leaves the mode as it was. Data is reached through the
 * stores held by Master, which is why the start functions make sure of the level store before
 * anything else.
 */
#include "battle/BattleStart.h"

#include <stdexcept>

#include "battle/modes/BattleMode.h"
#include "core/Game.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/World.h"

namespace lh {

namespace {
constexpr const char* kKeptControllers = "Services/Kept Controllers";

/// The level store, after making the controllers kept for the whole run; null when it is missing.
LevelDataController* KeptLevelStore(Game& game) {
  // Made only while there is no Master, so a later start in the same run does not create a second
  // set of controllers.
  if (!Master::instance) game.GetWorld().Instantiate(kKeptControllers);
  return Master::LevelData.Get();
}

std::string NoLevelStore() { return "no level data: the template " + std::string(kKeptControllers) + " has no level store"; }

std::string LoadPlay(Game& game) { return game.Start("Play") ? std::string() : "there is no scene named Play"; }

}  // namespace

std::string StartBattleAtLevel(Game& game, int level) {
  LevelDataController* levels = KeptLevelStore(game);
  if (!levels) return NoLevelStore();
  // Levels count from 1 and the last is included: with totalLevel at 50, level 50 passes, while 0
  // and 51 are refused before currentLevel is touched.
  if (level < 1 || level > levels->totalLevel) {
    return "there is no level " + std::to_string(level) + ": the level table has levels 1 to " +
           std::to_string(levels->totalLevel);
  }
  levels->currentLevel = level;
  BattleMode::PlayCampaign();
  return LoadPlay(game);
}

std::optional<DailyChallenge> DailyChallengeOf(const std::string& date) {
  const LevelDataController* levels = Master::LevelData.Get();
  UnitDataController* units = Master::UnitData.Get();
  if (!levels || !units || levels->totalLevel < DailyChallenge::kLastPatternLevel) return std::nullopt;
  // The unit store reads its table when it starts; a battle started at once from the command line
  // asks before that.
  if (units->listUnitData.empty()) units->LoadUnitData();
  std::vector<std::string> open;
  // A kind may unlock one level past kUnlockLevel: if that were 10, UnlockAtLevel 11 would be open
  // and 12 would not.
  for (const auto& unit : units->listUnitData)
    if (unit.UnlockAtLevel <= DailyChallenge::kUnlockLevel + 1) open.push_back(unit.UnitID);
  try {
    return MakeDailyChallenge(date, levels->levelDataCollection, open);
  } catch (const std::invalid_argument&) {
    // Input the generator rejects gives the same empty result as missing tables; other exceptions
    // pass through.
    return std::nullopt;
  }
}

std::string StartDailyChallenge(Game& game, const std::string& date) {
  // Needed for its side effect too: DailyChallengeOf reads the stores but never creates them.
  if (!KeptLevelStore(game)) return NoLevelStore();
  std::optional<DailyChallenge> challenge = DailyChallengeOf(date);
  if (!challenge)
    return "the daily challenge needs the unit table and the first " +
           std::to_string(DailyChallenge::kLastPatternLevel) + " levels of the level table";
  BattleMode::PlayDaily(std::move(*challenge));
  return LoadPlay(game);
}

std::string StartEndless(Game& game) {
  if (!KeptLevelStore(game)) return NoLevelStore();
  BattleMode::PlayEndless();
  return LoadPlay(game);
}

}  // namespace lh
