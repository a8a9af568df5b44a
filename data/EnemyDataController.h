#pragma once
// The enemy kinds: their level-1 stats from Data/Characters/EnemyData, the copy every enemy takes
// grown for the level being played, the kinds the player has already met, and the largest value of
// each stat for the enemy library's bars.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/XmlTable.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class EnemyDataController : public Component {
 public:
  /// One enemy kind, at level 1.
  struct EnemyData {
    // The numbers come first: an enemy's walk and health tick read them every frame, and so they
    // share a cache line with the controller's own fields read then.
    float Health = 0;       ///< hit points
    float Damage = 0;       ///< per weapon contact with a unit
    float MoveSpeed = 0;    ///< walks MoveSpeed * 0.006 world units per second
    float AttackSpeed = 0;  ///< the attack countdown starts at 7 - 0.1 * AttackSpeed
    float Range = 0;        ///< reach, in hundredths of a world unit
    std::string EnemyID;    ///< two digits; sprites under "Textures/Characters/Enemies/Enemy_" + id
    std::string EnemyName;  ///< shown in the enemy library
    std::string Ability;    ///< what the kind does, shown in the library
    std::string CoinDrop;   ///< gold drops on death: one of these comma-separated counts, picked evenly
    static void Describe(XmlSchema<EnemyData>& s);
    bool operator==(const EnemyData&) const = default;
  };

  struct EnemyDataCollection {
    static constexpr std::string_view kResourcePath = "Data/Characters/EnemyData";
    static constexpr std::string_view kRoot = "EnemyDataCollection";
    std::vector<EnemyData> ListEnemiesData;
    static void Describe(XmlSchema<EnemyDataCollection>& s);
    /// At least one kind, ids of two digits given once, positive health, no negative stat, and a
    /// drop table of whole numbers.
    static void Check(const EnemyDataCollection& table, const XmlLines& lines, const std::string& file,
                      std::vector<DataError>& problems);
    bool operator==(const EnemyDataCollection&) const = default;
  };

  /// Growth of the stats per level above level 1, in percent.
  struct IncreaseStatsPerLevel {
    static constexpr float damage = 1.5f;
    static constexpr float health = 5.0f;
    static constexpr float moveSpeed = 0.1f;
    static constexpr float attackSpeed = 0.1f;
  };

  /// The stats the enemy library compares.
  enum class StatsType { Health = 0, Damage = 1, MoveSpeed = 2, AttackSpeed = 3, Range = 4 };

  EnemyDataCollection enemyDataCollection;
  /// The collection's own list, in file order.
  std::vector<EnemyData>& listEnemyData = enemyDataCollection.ListEnemiesData;
  /// Growth steps of the battle's enemies when its mode sets them (the daily challenge's pattern
  /// level, the endless mode's wave); none: currentLevel - 1. The wave spawner sets it each battle.
  std::optional<int> battleGrowthLevel;

  static void Describe(ClassInfo<EnemyDataController>& c);
  void Awake() override;

  void LoadEnemyData();
  /// The first kind with exactly this id, or null. The table's own record: read it, do not change it.
  const EnemyData* GetEnemyDataByID(std::string_view id) const;
  /// A copy of the kind's stats grown `times` levels; nothing for an unknown id.
  std::optional<EnemyData> UpgradeEnemy(std::string_view enemyID, int times) const;
  /// The kind's stats for the battle being played (grown battleGrowthLevel, else currentLevel - 1, times).
  std::optional<EnemyData> GetEnemyDataWithUpgradeByID(std::string_view id) const;

  bool IsEnemyUnlock(std::string_view enemyID) const;
  /// Marks the kind as met and saves.
  void UnlockEnemy(std::string_view enemyID);
  /// True, marking it met, the first time the kind is seen; false ever after.
  bool CheckAndUnlockEnemy(std::string_view enemyID);

  /// The largest level-1 value of the stat over all kinds; 0 for Range, which is not compared.
  float GetBiggestValueStats(StatsType statsType) const;
  /// `value` as a percentage of the largest value of the stat.
  float CalcPercentStatsValue(StatsType statsType, float value) const;

  /// Authoring: writes `collection` over the enemy table of the resource store.
  void Save(const EnemyDataCollection& collection) const;
};

}  // namespace lh
