#pragma once
// The player's unit kinds: the stat table Data/Characters/UnitData, the stat upgrades bought with
// stars, the kinds available at the player's progress, and the formulas that turn base stats and
// upgrade levels into the stats a unit fights with (also the one in-battle upgrade).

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

class UnitDataController : public Component {
 public:
  /// One unit kind.
  struct UnitData {
    std::string UnitID;   ///< two digits; template "Characters/Units/Unit_" + id
    std::string UnitName;
    float Health = 0;       ///< hit points
    float Damage = 0;       ///< carried by each projectile
    float AttackSpeed = 0;  ///< the shot countdown is maxTimeToShoot - 0.1 * AttackSpeed
    float Range = 0;        ///< reach, in hundredths of a world unit
    float Critical = 0;     ///< chance of a critical shot, percent
    int NumberOfAmmoToReload = 0;    ///< shots per magazine; -1: never reloads
    int NumberOfShootToUpgrade = 0;  ///< shots in a battle before the in-battle upgrade is offered
    int Price = 0;                   ///< gold to place one; the in-battle upgrade costs twice this
    float TimeCountdownSelect = 0;   ///< card cooldown after placing one, seconds
    int UnlockAtLevel = 0;           ///< level number from which the kind is available
    static void Describe(XmlSchema<UnitData>& s);
    bool operator==(const UnitData&) const = default;
  };

  struct UnitDataCollection {
    static constexpr std::string_view kResourcePath = "Data/Characters/UnitData";
    static constexpr std::string_view kRoot = "UnitDataCollection";
    std::vector<UnitData> ListUnitsData;
    static void Describe(XmlSchema<UnitDataCollection>& s);
    /// At least one kind, ids of two digits given once, positive health, a magazine of -1 or at
    /// least one shot, an upgrade after at least one shot, no negative price, unlock from level 1.
    static void Check(const UnitDataCollection& table, const XmlLines& lines, const std::string& file,
                      std::vector<DataError>& problems);
    bool operator==(const UnitDataCollection&) const = default;
  };

  /// The bought upgrade levels of one kind (kept in the preferences, not in the table).
  struct UnitUpgradeData {
    std::string UnitID;
    int Health = 0;
    int Damage = 0;
    int AttackSpeed = 0;
    int Range = 0;
    int Critical = 0;
    bool operator==(const UnitUpgradeData&) const = default;
  };

  /// The five stat keys of the upgrades.
  struct UnitUpgradeType {
    static constexpr std::string_view Health = "Health";
    static constexpr std::string_view Damage = "Damage";
    static constexpr std::string_view AttackSpeed = "AttackSpeed";
    static constexpr std::string_view Range = "Range";
    static constexpr std::string_view Critical = "Critical";
  };

  UnitDataCollection unitDataCollection;
  /// The collection's own list, in file order.
  std::vector<UnitData>& listUnitData = unitDataCollection.ListUnitsData;
  std::vector<UnitUpgradeData> listUnitUpgradeData;
  std::vector<UnitData> listUnitAvailable;
  /// Display order of the stat rows in the upgrade panels.
  std::vector<std::string> listStatsItem{"Damage", "Health", "AttackSpeed", "Range", "Critical"};
  int totalUnit = 0;
  int firstStarRequireUpgrade = 150;
  float increaseStarPercentPerUpgrade = 100.0f;
  /// Start of the shot countdown, seconds; ten times it is the ceiling of upgraded attack speed.
  float maxTimeToShoot = 7.0f;
  /// Shot countdown when the formula gives 0 or less, seconds.
  float minTimeToShoot = 0.2f;
  /// Percent per bought level; attack speed has its own formula.
  std::map<std::string, float, std::less<>> increaseValuePercentPerUpgrade{
      {"Damage", 20.0f}, {"Health", 20.0f}, {"Range", 8.0f}, {"Critical", 10.0f}};

  static void Describe(ClassInfo<UnitDataController>& c);
  void Awake() override;
  void Start() override;

  void LoadUnitData();
  /// The kinds unlocked at the player's progress, in table order.
  void LoadUnitAvaiable();
  void LoadUnitUpgradeData();

  const UnitData* GetUnitDataByID(std::string_view id) const;
  const UnitUpgradeData* GetUnitUpgradeDataByID(std::string_view id) const;
  /// A new record of the kind with the bought upgrades; nothing for an unknown id.
  std::optional<UnitData> GetUnitDataWithUpgradeByID(std::string_view unitID) const;
  /// The in-battle upgrade: grows `unitData` in place and returns it.
  UnitData& GetUnitDataAfterUpgradeInGameplay(UnitData& unitData, int times) const;
  /// What one attack-speed step adds from `currentAttackSpeed`: a tenth of the gap to the ceiling.
  float CalculateAttackSpeedPerUpgrade(float currentAttackSpeed) const;
  /// Bought levels of the stat named `upgradeType`; 0 for a name that is no stat.
  int GetCurrentUpgradedStats(std::string_view unitID, std::string_view upgradeType) const;
  /// Star cost of the next level of the stat.
  int GetStarRequireUpgrade(std::string_view unitID, std::string_view upgradeType) const;
  /// Stores one more level of `upgradeType` for the kind; the in-memory levels stay until
  /// LoadUnitUpgradeData (buying is UpgradeShop's).
  void StoreUnitUpgrade(std::string_view unitID, std::string_view upgradeType);

  /// The kinds that unlock exactly at `level`; nothing (never an empty list) when there are none.
  std::optional<std::vector<UnitData>> GetUnlockUnitAtLevel(int level) const;

  /// Authoring: writes `collection` over the unit table of the resource store.
  void Save(const UnitDataCollection& collection) const;

 private:
  float PercentFor(std::string_view stat) const;
};

}  // namespace lh
