#pragma once
// The three player skills: name, cooldown and unlock level from Data/Skills/SkillData, the upgrade
// levels bought with gems, and the effective values (damage, freeze time, radius, range): fixed
// base values grown by the bought level.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/XmlTable.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class SkillDataController : public Component {
 public:
  /// The fields every skill shares; the only ones in the table.
  struct SkillData {
    std::string SkillID;  ///< "01", "02" or "03"
    std::string SkillName;
    float TimeCountdown = 0;  ///< card cooldown after a use, seconds
    int UnlockAtLevel = 0;    ///< level number from which the skill is available
    static void Describe(XmlSchema<SkillData>& s);
    bool operator==(const SkillData&) const = default;
  };

  /// The mine.
  struct Skill_01_Data : SkillData {
    float Damage = 30;
  };
  /// The freezing burst.
  struct Skill_02_Data : SkillData {
    float FreezeTime = 2.0f;  ///< seconds
    float Raridus = 25;       ///< size of the area: world radius Raridus / 100 - 0.08
  };
  /// The airstrike.
  struct Skill_03_Data : SkillData {
    float Range = 40;   ///< horizontal scale of the target zone
    float Damage = 40;  ///< per rocket
  };

  struct SkillDataCollection {
    static constexpr std::string_view kResourcePath = "Data/Skills/SkillData";
    static constexpr std::string_view kRoot = "SkillDataCollection";
    std::vector<SkillData> ListSkillsData;
    static void Describe(XmlSchema<SkillDataCollection>& s);
    /// Exactly the skills "01", "02", "03", in this order, each with a cooldown that is not negative
    /// and an unlock level from 1.
    static void Check(const SkillDataCollection& table, const XmlLines& lines, const std::string& file,
                      std::vector<DataError>& problems);
    bool operator==(const SkillDataCollection&) const = default;
  };

  /// Base values of the effective records before any upgrade.
  static constexpr float kMineDamage = 30;
  static constexpr float kFreezeTime = 2.0f;
  static constexpr float kFreezeRaridus = 25;
  static constexpr float kAirstrikeDamage = 40;
  static constexpr float kAirstrikeRange = 40;

  SkillDataCollection skillDataCollection;
  /// The collection's own list, in file order.
  std::vector<SkillData>& listSkillsData = skillDataCollection.ListSkillsData;
  Skill_01_Data skill_01_data;
  Skill_02_Data skill_02_data;
  Skill_03_Data skill_03_data;
  std::vector<SkillData> listSkillsAvaiable;
  /// Skill id -> bought upgrade level.
  std::map<std::string, int, std::less<>> listUpgradeSkill;
  int totalSkill = 0;
  float increasePercentPerUpgrade = 20.0f;
  int firstGemRequireUpgrade = 20;
  float increasePercentGemPerUpgrade = 90.0f;

  static void Describe(ClassInfo<SkillDataController>& c);
  void Awake() override;
  void Start() override;

  void LoadSkillData();
  void LoadSkillsAvaiable();
  void LoadUpgradeSkill();
  void SetSkillWithUpgrade();
  /// LoadSkillData, LoadSkillsAvaiable, LoadUpgradeSkill, SetSkillWithUpgrade.
  void LoadAllSkillData();

  /// `value` grown `upgraded` times by increasePercentPerUpgrade, rounded to one decimal.
  float GetValueWithUpgrade(float value, int upgraded) const;
  /// The table's record of the skill, or null.
  const SkillData* GetSkillDataByID(std::string_view skillID) const;
  /// Bought level of a skill of the table.
  int GetUpgradeSkillByID(std::string_view skillID) const;
  /// Gem cost of the skill's next level.
  int GetGemRequireUpgrade(std::string_view skillID) const;
  /// Stores one more level of the skill; the in-memory levels stay until LoadAllSkillData
  /// (buying is UpgradeShop's).
  void StoreSkillUpgrade(std::string_view skillID);

  /// The skills that unlock exactly at `level`; nothing when there are none.
  std::optional<std::vector<SkillData>> GetUnlockSkillAtLevel(int level) const;

  /// Authoring: writes `collection` over the skill table of the resource store.
  void Save(const SkillDataCollection& collection) const;
};

}  // namespace lh
