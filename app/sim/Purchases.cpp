/*
 * Changes a save from outside a battle by booting the real game on it without a scene, acting
 * through its own controllers and quitting. Each public function makes one StoresOnly for its
 * whole body, so the Master controllers it uses exist just for that time. Buying repeats a search
 * for the cheapest step and a purchase until nothing is on offer or a purchase is refused.
 */
#include "app/sim/Purchases.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/Game.h"
#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/World.h"
#include "ui/panels/SkillPanelController.h"
#include "ui/panels/UnitPanelController.h"

namespace lh::sim {

namespace {

constexpr const char* kKeptControllers = "Services/Kept Controllers";
// Searched in this order, so among equal prices within one kind the earlier stat wins.
constexpr std::array<std::string_view, 5> kStatOrder{"Damage", "AttackSpeed", "Health", "Critical", "Range"};

/// The game with its lasting controllers (the stores, the stats), and no scene.
class StoresOnly {
 public:
  // Instantiates the controllers and runs one frame before any caller reaches them through Master.
  StoresOnly(const std::filesystem::path& resources, const std::filesystem::path& dataDir, std::uint64_t seed)
      : game_(Options(resources, dataDir, seed)) {
    game_.GetWorld().Instantiate(kKeptControllers);
    game_.Step(1.0 / 60.0);
  }
  // Quits while game_ is still whole; the member is destroyed after this body.
  ~StoresOnly() { game_.Quit(); }

 private:
  static GameOptions Options(const std::filesystem::path& resources, const std::filesystem::path& dataDir,
                             std::uint64_t seed) {
    GameOptions options;
    options.resources = resources;
    options.dataDir = dataDir;
    options.seed = seed;
    options.headless = true;
    return options;
  }
  Game game_;
};

/// The cheapest unit step on offer, or nothing.
std::optional<std::pair<std::string, std::string>> CheapestUnitStep() {
  // Used without a check, so the caller must have made sure that the unit store exists.
  const UnitDataController* units = Master::UnitData.Get();
  std::optional<std::pair<std::string, std::string>> best;
  int bestPrice = 0;
  // Newest kind first, so that on equal prices the newer kind wins (the first found is kept).
  for (auto kind = units->listUnitData.rbegin(); kind != units->listUnitData.rend(); ++kind) {
    for (std::string_view stat : kStatOrder) {
      if (!UnitPanelController::CanBuy(kind->UnitID, stat)) continue;
      const int price = units->GetStarRequireUpgrade(kind->UnitID, stat);
      // The strict comparison keeps the first step found on a tie. With the newer kind's Range at
      // 2 and the older kind's Damage at 2, Range is bought, because the kind is the outer loop.
      // An older step at 1 would replace it.
      if (!best || price < bestPrice) {
        best = {kind->UnitID, std::string(stat)};
        bestPrice = price;
      }
    }
  }
  return best;
}

// The same search over skills, with gem prices and no stats; it also relies on the caller's check
// of the store.
std::optional<std::string> CheapestSkillStep() {
  const SkillDataController* skills = Master::SkillData.Get();
  std::optional<std::string> best;
  int bestPrice = 0;
  for (auto skill = skills->listSkillsData.rbegin(); skill != skills->listSkillsData.rend(); ++skill) {
    if (!SkillPanelController::CanBuy(skill->SkillID)) continue;
    const int price = skills->GetGemRequireUpgrade(skill->SkillID);
    if (!best || price < bestPrice) {
      best = skill->SkillID;
      bestPrice = price;
    }
  }
  return best;
}

}  // namespace

std::vector<std::string> SpendOnUpgrades(const std::filesystem::path& resources, const std::filesystem::path& dataDir,
                                         std::uint64_t seed) {
  StoresOnly game(resources, dataDir, seed);
  std::vector<std::string> bought;
  if (!Master::UnitData || !Master::SkillData) return bought;
  // Searched again after every purchase, since buying changes both what can be paid and the price
  // of the next step.
  while (const auto step = CheapestUnitStep()) {
    // A refused purchase ends the loop; the same step would otherwise be found again without end.
    if (!UnitPanelController::BuyStep(step->first, step->second)) break;
    bought.push_back("unit " + step->first + " " + step->second);
  }
  while (const auto skill = CheapestSkillStep()) {
    if (!SkillPanelController::BuyStep(*skill)) break;
    bought.push_back("skill " + *skill);
  }
  return bought;
}

void MarkLevelsWon(const std::filesystem::path& resources, const std::filesystem::path& dataDir, std::uint64_t seed,
                   int level) {
  StoresOnly game(resources, dataDir, seed);
  // One call covers all levels up to `level`, as the store keeps the last level and not a list.
  if (LevelDataController* levels = Master::LevelData.Get()) levels->SetLastLevel(level);
}

void MarkKindsMet(const std::filesystem::path& resources, const std::filesystem::path& dataDir, std::uint64_t seed) {
  StoresOnly game(resources, dataDir, seed);
  if (EnemyDataController* enemies = Master::EnemyData.Get())
    for (const auto& kind : enemies->listEnemyData) enemies->UnlockEnemy(kind.EnemyID);
}

}  // namespace lh::sim
