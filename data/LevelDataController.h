#pragma once
// The levels: lanes, build positions, units allowed to die, starting gold and waves of every level,
// read from Data/Levels/LevelData, and the player's level progress beside them (the highest level
// won, the level about to be played, the stars earned per level).

#include <string>
#include <string_view>
#include <vector>

#include "data/XmlTable.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class Resources;

class LevelDataController : public Component {
 public:
  /// The stage (1, 2 or 3) of the campaign `level` belongs to, and whose background it shows.
  static int StageOfLevel(int level);

  /// One enemy of a sequence.
  struct EnemyAtSequence {
    std::string EnemyID;  ///< enemy kind, "01".."09"
    int Lane = 0;         ///< lane it walks in, 1..NumberOfLanes
    static void Describe(XmlSchema<EnemyAtSequence>& s);
    bool operator==(const EnemyAtSequence&) const = default;
  };

  /// Enemies that appear together.
  struct Sequences {
    float Time = 0;  ///< game seconds to wait before they appear
    std::vector<EnemyAtSequence> ListEnemyAtSequence;
    static void Describe(XmlSchema<Sequences>& s);
    bool operator==(const Sequences&) const = default;
  };

  struct Waves {
    std::vector<Sequences> ListSequences;
    static void Describe(XmlSchema<Waves>& s);
    bool operator==(const Waves&) const = default;
  };

  /// One level.
  struct LevelData {
    int LevelIndex = 0;  ///< 1-based position in the list, set on load (the file's value is ignored)
    int NumberOfLanes = 0;
    int NumberOfPositionsCanBuildUnitInLane = 0;
    int NumberOfUnitsAllowedDead = 0;  ///< the battle is lost at this many dead units
    int InitialGold = 0;
    std::vector<Waves> ListWaves;
    static void Describe(XmlSchema<LevelData>& s);
    bool operator==(const LevelData&) const = default;
  };

  struct LevelDataCollection {
    static constexpr std::string_view kResourcePath = "Data/Levels/LevelData";
    static constexpr std::string_view kRoot = "LevelDataCollection";
    std::vector<LevelData> ListLevelData;  ///< in play order: level n is item n - 1
    static void Describe(XmlSchema<LevelDataCollection>& s);
    /// The level table's own rules: at least one level, every count positive, every lane of a wave
    /// within the level's lanes, no empty wave (the spawner would stop at it).
    static void Check(const LevelDataCollection& table, const XmlLines& lines, const std::string& file,
                      std::vector<DataError>& problems);
    bool operator==(const LevelDataCollection&) const = default;
  };

  LevelDataCollection levelDataCollection;
  int totalLevel = 0;
  /// The highest level ever won; 0 before the first win.
  int lastLevel = 0;
  /// The level the next battle plays.
  int currentLevel = 1;

  static void Describe(ClassInfo<LevelDataController>& c);
  void Awake() override;

  /// Reads the table and the stored progress again.
  void LoadLevelData();
  /// The level at 1-based `levelIndex`, which must be within 1..totalLevel.
  const LevelData& GetLevelDataByIndex(int levelIndex) const;
  /// Stars stored for `level`, 0 when none.
  int GetStarAtLevel(int level) const;
  /// Stores `star` for `level` (replacing any earlier count, even a higher one) and saves.
  void SetStarAtLevel(int level, int star);
  /// Raises lastLevel to `level` when it is higher, saves, and reports it to quest "02".
  void SetLastLevel(int level);
  /// Stars stored over levels 1..lastLevel.
  int GetTotalStarAtLevelsGot() const;
  /// Authoring: writes `collection` over the level table of the resource store.
  void Save(const LevelDataCollection& collection) const;

  /// Whether level `n` may be entered: n <= lastLevel + 1.
  bool IsLevelPlayable(int n) const { return n >= 1 && n <= lastLevel + 1; }
  /// The unlock rule of units and skills: unlocked when `unlockAtLevel` <= lastLevel + 1.
  bool IsUnlockedAt(int unlockAtLevel) const { return unlockAtLevel <= lastLevel + 1; }
};

}  // namespace lh
