/*
 * Assembles the battle section of the run report as JSON from whatever controllers are present.
 * BattleReport takes the plain counters from the Master slots and BattleRecord, adds the keys that
 * depend on the battle mode, and lets AddDebrief append the per-source figures.
 * BattleResultRecorded is a separate test of whether the result has been recorded.
 */
#include "battle/BattleReport.h"

#include <cmath>

#include "battle/BattleDebrief.h"
#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/modes/BattleMode.h"
#include "battle/units/BattleRecord.h"
#include "core/Master.h"
#include "data/LevelDataController.h"

namespace lh {

namespace {

/// `value` to one decimal, so that the report does not show the float's last digits.
double Tenths(double value) { return std::round(value * 10) / 10; }

// A list made up solely of pairs that begin with a string becomes a JSON object in nlohmann::json,
// so keep each entry in that form. Tenths turns a distance of 12.34 into 12.3.
nlohmann::json ApproachJson(const BattleDebrief::Approach& approach) {
  return {{"enemy", approach.enemyId},
          {"lane", approach.lane},
          {"distance", Tenths(approach.distance)},
          {"escaped", approach.escaped}};
}

/// The figures of the result's details view.
void AddDebrief(nlohmann::json& report, const BattleDebrief::Figures& figures) {
  // Starting from array() makes an empty map come out as [] instead of null.
  nlohmann::json units = nlohmann::json::array();
  for (const auto& [id, unit] : figures.units)
    units.push_back({{"unit", id}, {"placed", unit.placed}, {"kills", unit.kills}, {"damage", Tenths(unit.damage)}});
  nlohmann::json skills = nlohmann::json::array();
  for (const auto& [id, skill] : figures.skills)
    skills.push_back({{"skill", id}, {"kills", skill.kills}, {"damage", Tenths(skill.damage)}});
  nlohmann::json closest = nlohmann::json::array();
  for (const BattleDebrief::Approach& approach : figures.closest) closest.push_back(ApproachJson(approach));
  report["unitKinds"] = std::move(units);
  report["skills"] = std::move(skills);
  report["otherKills"] = figures.otherKills;
  report["closestEnemies"] = std::move(closest);
  if (figures.escaped) report["escapedEnemy"] = ApproachJson(*figures.escaped);
  report["coinsDropped"] = figures.coinsDropped;
  report["coinsCollected"] = figures.coinsCollected;
  report["coinsMissed"] = figures.coinsMissed;
  // Rounded to milliseconds: 12.34567 becomes 12346 thousandths, then 12.346.
  report["battleTime"] = std::round(figures.battleTime * 1000) / 1000;
}

}  // namespace

nlohmann::json BattleReport() {
  const LevelDataController* levels = Master::LevelData.Get();
  const GameplayController* gameplay = Master::Gameplay.Get();
  const LevelController* level = Master::Level.Get();
  const LaneController* lane = Master::Lane.Get();

  std::string state = "none";
  std::string result = "none";
  if (gameplay) {
    // isLevelComplete is tested first, so a finished battle reads "ended" even while isGameStart
    // is still set.
    state = Master::isLevelComplete ? "ended" : Master::isGameStart ? "running" : "preparing";
    if (Master::isLevelComplete) result = gameplay->IsLost() ? "lost" : "won";
  }
  const int spawned = level ? level->enemiesSpawned : 0;
  const int escaped = gameplay ? gameplay->zombiesEscaped : 0;
  // enemiesKilled is worked out from these three, not counted: 20 spawned, 3 escaped and 5 alive
  // leave 12.
  const int alive = lane ? lane->CountCharactersByTag("Enemy") : 0;
  nlohmann::json report = {
      {"level", levels ? levels->currentLevel : 0},
      {"state", state},
      {"result", result},
      {"gold", gameplay ? gameplay->gold : 0},
      {"unitsDead", gameplay ? gameplay->unitsDead : 0},
      {"zombiesEscaped", escaped},
      {"enemiesSpawned", spawned},
      {"enemiesKilled", spawned - escaped - alive},
      {"enemiesAlive", alive},
      {"totalSequences", level ? level->totalSequences : 0},
      {"totalSequenceIndex", level ? level->totalSequenceIndex : 0},
      {"unitsPlaced", BattleRecord::UnitsPlaced()},
      {"unitsAlive", lane ? lane->CountCharactersByTag("Unit") : 0},
      {"goldCollected", gameplay ? gameplay->goldCollected : 0},
  };
  report["mode"] = BattleMode::Name();
  if (BattleMode::Current() == BattleMode::Kind::Endless) report["wave"] = level ? level->currentWave : 0;
  // Outside a daily challenge these keys are missing altogether, so a reader must test for them.
  if (const DailyChallenge* daily = BattleMode::Daily()) {
    report["date"] = daily->date;
    report["rule"] = DailyRuleName(daily->rule);
    report["patternLevel"] = daily->patternLevel;
    if (daily->rule == DailyChallenge::Rule::TwoUnitKinds) report["allowedUnits"] = daily->unitKinds;
  }
  AddDebrief(report, BattleDebrief::Current());
  // The stars of a win, once the result has recorded them.
  if (const int stars = BattleRecord::Stars(); stars >= 0) report["stars"] = stars;
  return report;
}

// The completion flag and the record are not part of the controller, so the presence of a battle
// is tested on its own.
bool BattleResultRecorded() {
  return Master::Gameplay.Get() && Master::isLevelComplete && BattleRecord::ResultShown();
}

}  // namespace lh
