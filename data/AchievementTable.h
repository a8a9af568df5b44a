#pragma once
// The achievements: one-time feats across the game (a first three-star win, a campaign finished,
// a thousand enemies defeated, ...) from Data/Achievements/AchievementData. Each names the counter
// that measures it and the value that earns it; the counters read what the game stores anyway
// (kills, levels, stars, met kinds, upgrades, the endless and daily records), so a feat's progress
// is always the player's real record. See progress/AchievementController.h for how they are earned.

#include <string>
#include <string_view>
#include <vector>

#include "data/XmlTable.h"

namespace lh {

/// What measures an achievement's progress.
enum class AchievementCounter {
  EnemiesKilled,    ///< enemies defeated over all battles
  LevelReached,     ///< the highest level won; Target 0: every level of the campaign
  ThreeStarLevels,  ///< levels won with three stars; Target 0: all of them
  Stars,            ///< stars over all won levels (their best results)
  EnemyKindsMet,    ///< enemy kinds met in battle; Target 0: every kind of the enemy table
  BattlesWon,       ///< battles won, replays too
  FlawlessWins,     ///< battles won without losing a unit, in the Stage given (0: any stage)
  UnitUpgrades,     ///< unit upgrade steps bought, over every unit and stat
  SkillUpgrades,    ///< skill upgrade steps bought
  SkillUses,        ///< skills thrown in battle
  GemsEarned,       ///< gems gained over the whole game
  QuestRewards,     ///< quest rewards claimed
  EndlessBestWave,  ///< the best wave reached in the endless mode
  DailyWon,         ///< 1 once a daily challenge has been won
  DailyStreak,      ///< daily challenges won on consecutive days, while the run is unbroken
};

struct AchievementTable {
  struct AchievementData {
    std::string AchievementID;  ///< two digits; suffix of its stored keys
    std::string Name;           ///< shown in the panel and the announcement
    std::string Description;    ///< what to do, shown under the name
    std::string Counter;        ///< an AchievementCounter by name
    int Target = 0;             ///< the counter's value that earns it; 0 only where the counter has a total
    int Stage = 0;              ///< FlawlessWins only: the stage of the levels counted, 1..3, 0 any
    static void Describe(XmlSchema<AchievementData>& s);
    bool operator==(const AchievementData&) const = default;
  };

  static constexpr std::string_view kResourcePath = "Data/Achievements/AchievementData";
  static constexpr std::string_view kRoot = "AchievementDataCollection";
  std::vector<AchievementData> ListAchievementData;  ///< in display order
  static void Describe(XmlSchema<AchievementTable>& s);
  /// Ids of two digits given once, a known counter, a name, a target of at least 1 (or 0 where the
  /// counter has a total), a stage only where the counter takes one.
  static void Check(const AchievementTable& table, const XmlLines& lines, const std::string& file,
                    std::vector<DataError>& problems);
  bool operator==(const AchievementTable&) const = default;

  /// The counter named `name`; false when no counter has that name.
  static bool CounterByName(std::string_view name, AchievementCounter& out);
  /// True for the counters whose Target 0 means "all there are".
  static bool HasTotal(AchievementCounter counter);
};

}  // namespace lh
