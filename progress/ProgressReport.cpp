/*
 * Builds a JSON snapshot of the player's progress from the controllers that exist at the time of
 * the call. ProgressReport checks each global controller for null and hands the live ones to a
 * helper, so an absent controller leaves its key out instead of giving an empty section. The
 * rewards and modes sections need only the preferences and are therefore always present. Taking
 * the report can change the store: the reward queries delete a stamp they cannot read and save.
 */
#include "progress/ProgressReport.h"

#include <string>
#include <string_view>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/StoredInt.h"
#include "data/UnitDataController.h"
#include "engine/prefs/Preferences.h"
#include "progress/AchievementController.h"
#include "progress/FreeRewardController.h"
#include "progress/ModeRecords.h"
#include "progress/StatsController.h"
#include "progress/TutorialController.h"

namespace lh {
namespace {

using nlohmann::json;

json Levels(const LevelDataController& levels) {
  json stars = json::array();
  // Levels count from 1 and array elements from 0, so the stars of level 3 are at element 2.
  for (int level = 1; level <= levels.totalLevel; ++level) stars.push_back(levels.GetStarAtLevel(level));
  return stars;
}

json Achievements(const AchievementController& feats) {
  json section = json::object();
  for (const auto& achievement : feats.table.ListAchievementData) {
    // Fetched once per achievement, so value, target and earned come from the same evaluation.
    const AchievementController::Progress p = feats.ProgressOf(achievement);
    section[achievement.AchievementID] = {{"progress", p.value}, {"target", p.target}, {"earned", p.earned}};
  }
  return section;
}

json Quests(const QuestDataController& quests) {
  json section = json::object();
  for (const auto& quest : quests.listQuestData) {
    section[quest.QuestID] = {{"step", quests.GetCurrentStep(quest.QuestID)},
                              {"progress", quests.GetCurrentProgressValue(quest.QuestID)}};
  }
  return section;
}

json Tutorials(const TutorialController& tutorials) {
  json done = json::array();
  for (int index = 0; index < TutorialController::kTutorialCount; ++index) {
    // The array lists the indices of finished tutorials, not a flag for each: with 0 and 2 done it
    // is [0, 2].
    if (tutorials.IsTutorialDone(static_cast<TutorialController::TutorialsIndex>(index))) done.push_back(index);
  }
  return done;
}

json UnitUpgrades(const UnitDataController& units) {
  using Type = UnitDataController::UnitUpgradeType;
  json section = json::object();
  for (const auto& unit : units.listUnitData) {
    json stats = json::object();
    // Each constant serves twice, as the stat asked of the controller and as the key in the
    // report.
    for (std::string_view stat : {Type::Health, Type::Damage, Type::AttackSpeed, Type::Range, Type::Critical})
      stats[std::string(stat)] = units.GetCurrentUpgradedStats(unit.UnitID, stat);
    section[unit.UnitID] = std::move(stats);
  }
  return section;
}

json SkillUpgrades(const SkillDataController& skills) {
  json section = json::object();
  for (const auto& skill : skills.listSkillsData) section[skill.SkillID] = skills.GetUpgradeSkillByID(skill.SkillID);
  return section;
}

json EnemiesUnlocked(const EnemyDataController& enemies) {
  json unlocked = json::array();
  for (const auto& enemy : enemies.listEnemyData) {
    if (enemies.IsEnemyUnlock(enemy.EnemyID)) unlocked.push_back(enemy.EnemyID);
  }
  return unlocked;
}

json Energy(const StatsController& stats, Preferences& prefs) {
  const ProtectedPrefStore& store = prefs.Protected();
  // "countdown" is the running value in memory, while the two "last" entries are what was stored
  // when the game was last paused or quit, so they normally differ during play.
  json section = {{"countdown", stats.timeRemainingCountdownEnergy},
                  {"lastTimeInGame", store.GetString("lastTimeInGame", "")}};
  // A missing entry is reported as null, because 0 is a countdown that can really be stored.
  section["lastTimeRemainingEnergy"] = store.HasKey("lastTimeRemainingEnergy") ? json(store.GetInt("lastTimeRemainingEnergy", 0)) : json();
  return section;
}

json Rewards(Preferences& prefs) {
  PrefStore& plain = prefs.Plain();
  json section = json::object();
  // The raw texts are copied before the queries below run, since those may delete an unreadable
  // stamp; the report then still shows what was stored. The names must match the key constants in
  // FreeRewardController.cpp, and an absent entry gives an empty text.
  for (const char* key : {"DateTimeGetReward", "CurrentRandomReward", "DateTimeGetShareFacebookReward",
                          "CurrentShareFacebookReward"})
    section[key] = plain.GetString(key, "");
  section["freeRewardSecondsLeft"] = FreeRewardController::TimeRemainingFreeReward();
  section["sharedToday"] = FreeRewardController::IsSharedFacebook();
  section["canGetFreeReward"] = FreeRewardController::IsCanGetFreeReward();
  return section;
}

}  // namespace

// The preferences come from `world`, but the FreeRewardController queries use World::Current(), so
// `world` has to be the current one for the rewards section to agree with itself.
json ProgressReport(World& world) {
  json section = json::object();
  if (const LevelDataController* levels = Master::LevelData.Get()) section["starsPerLevel"] = Levels(*levels);
  if (const QuestDataController* quests = Master::QuestData.Get()) section["quests"] = Quests(*quests);
  if (const AchievementController* feats = AchievementController::mee.Get()) section["achievements"] = Achievements(*feats);
  if (const TutorialController* tutorials = Master::Tutorial.Get()) section["tutorialsDone"] = Tutorials(*tutorials);
  if (const UnitDataController* units = Master::UnitData.Get()) section["unitUpgrades"] = UnitUpgrades(*units);
  if (const SkillDataController* skills = Master::SkillData.Get()) section["skillUpgrades"] = SkillUpgrades(*skills);
  if (const EnemyDataController* enemies = Master::EnemyData.Get()) section["enemiesUnlocked"] = EnemiesUnlocked(*enemies);
  Preferences& prefs = GamePrefs(world);
  if (const StatsController* stats = Master::Stats.Get()) section["energy"] = Energy(*stats, prefs);
  section["rewards"] = Rewards(prefs);
  // Reading through ModeRecords writes nothing: an unreadable daily date stays in the store and is
  // reported as empty, with a streak of 0.
  const ModeRecords modes(prefs);
  section["modes"] = {{"endlessBestWave", modes.EndlessBestWave()},
                      {"dailyLastWon", modes.DailyLastWon()},
                      {"dailyStreak", modes.DailyStreak()}};
  return section;
}

}  // namespace lh
