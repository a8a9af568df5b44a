#pragma once
// Buying upgrades between battles: one step of a unit kind's stat for stars, one step of a skill for
// gems. The step is stored first, then the price shown before buying is paid (the stores still hold
// the old level in memory), then the store reloads. The balance is the panel's concern.

#include <optional>
#include <string_view>

#include "data/UnitDataController.h"

namespace lh {

class SkillDataController;

class UpgradeShop {
 public:
  /// Buys one level of `upgradeType` for the kind and returns its upgraded stats.
  static std::optional<UnitDataController::UnitData> BuyUnitUpgrade(UnitDataController& units,
                                                                    std::string_view unitID,
                                                                    std::string_view upgradeType);
  /// Buys one level of the skill and reloads every skill's data.
  static void BuySkillUpgrade(SkillDataController& skills, std::string_view skillID);
};

}  // namespace lh
