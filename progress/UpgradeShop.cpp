/*
 * Runs each purchase as one sequence over an upgrade store and the player's balance, which the
 * stats controller saves as soon as it is set.
 */
#include "progress/UpgradeShop.h"

#include "core/Master.h"
#include "data/Saturate.h"
#include "data/SkillDataController.h"
#include "progress/StatsController.h"

namespace lh {

std::optional<UnitDataController::UnitData> UpgradeShop::BuyUnitUpgrade(UnitDataController& units,
                                                                        std::string_view unitID,
                                                                        std::string_view upgradeType) {
  units.StoreUnitUpgrade(unitID, upgradeType);
  const int cost = units.GetStarRequireUpgrade(unitID, upgradeType);
  if (StatsController* stats = Master::Stats.Get()) stats->SetStar(SaturatingAdd(stats->Star(), -cost));
  // Reloading must come after the price is read, or the cost would be that of the level just
  // bought; the stats returned below need it done first.
  units.LoadUnitUpgradeData();
  return units.GetUnitDataWithUpgradeByID(unitID);
}

void UpgradeShop::BuySkillUpgrade(SkillDataController& skills, std::string_view skillID) {
  skills.StoreSkillUpgrade(skillID);
  const int cost = skills.GetGemRequireUpgrade(skillID);
  // With 50 gems and a cost of 20 this sets 30.
  if (StatsController* stats = Master::Stats.Get()) stats->SetGem(SaturatingAdd(stats->Gem(), -cost));
  skills.LoadAllSkillData();
}

}  // namespace lh
