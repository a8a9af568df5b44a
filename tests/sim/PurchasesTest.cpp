// What the bot buys between levels goes through the upgrade panels' own rules: the cheapest step on
// offer first, only unlocked kinds and skills, never more than the stars and gems held, and the
// purchase stays in the save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/Purchases.h"
#include "app/BattleStart.h"
#include "core/Master.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "progress/StatsController.h"
#include "tests/support/HeadlessGame.h"

namespace lh::sim {
namespace {

using test::HeadlessGame;
using test::TempFolder;

/// Gives the save `stars` and `gems` and marks levels up to `lastLevel` won.
void Fill(const TempFolder& save, int stars, int gems, int lastLevel) {
  if (lastLevel > 0) MarkLevelsWon(test::ResourceFolder(), save.Path(), 1, lastLevel);
  HeadlessGame game(1, {}, save.Path());
  ASSERT_EQ(StartBattleAtLevel(game.GetGame(), 1), "");
  Master::Stats->SetStar(stars);
  Master::Stats->SetGem(gems);
  game.GetGame().Quit();
}

struct Held {
  int stars, gems;
  int damage01, attackSpeed01, damage02, skill01, skill02;
};

Held ReadBack(const TempFolder& save) {
  HeadlessGame game(1, {}, save.Path());
  EXPECT_EQ(StartBattleAtLevel(game.GetGame(), 1), "");
  game.Step();  // the stores read the bought levels when they start
  const UnitDataController& units = *Master::UnitData;
  const SkillDataController& skills = *Master::SkillData;
  return {Master::Stats->Star(),
          Master::Stats->Gem(),
          units.GetCurrentUpgradedStats("01", "Damage"),
          units.GetCurrentUpgradedStats("01", "AttackSpeed"),
          units.GetCurrentUpgradedStats("02", "Damage"),
          skills.GetUpgradeSkillByID("01"),
          skills.GetUpgradeSkillByID("02")};
}

TEST(Purchases, TheCheapestStepsOfUnlockedKindsFirstAndNoMoreThanThePurse) {
  TempFolder save;
  // Levels 1-2 won: kinds 01 and 02 and no skill are unlocked (the land mine comes at level 4).
  Fill(save, 450, 100, 2);
  const std::vector<std::string> bought = SpendOnUpgrades(test::ResourceFolder(), save.Path(), 1);
  // Every first step costs 150: three of them, the newer kind and damage first on a tie.
  EXPECT_EQ(bought, (std::vector<std::string>{"unit 02 Damage", "unit 02 AttackSpeed", "unit 02 Health"}));
  const Held held = ReadBack(save);
  EXPECT_EQ(held.stars, 0);
  EXPECT_EQ(held.damage02, 1);
  EXPECT_EQ(held.damage01, 0);
  EXPECT_EQ(held.gems, 100) << "no skill is unlocked yet, so no gem is spent";
  EXPECT_EQ(held.skill01, 0);
}

TEST(Purchases, GemsGoOnTheUnlockedSkillsCheapestFirst) {
  TempFolder save;
  // Levels 1-7 won: the land mine and the frost burst are unlocked.
  Fill(save, 0, 60, 7);
  const std::vector<std::string> bought = SpendOnUpgrades(test::ResourceFolder(), save.Path(), 1);
  // A first step costs 20 gems, the next of the same skill 90 % more (38): two first steps, the
  // newer skill first.
  EXPECT_EQ(bought, (std::vector<std::string>{"skill 02", "skill 01"}));
  const Held held = ReadBack(save);
  EXPECT_EQ(held.skill01, 1);
  EXPECT_EQ(held.skill02, 1);
  EXPECT_EQ(held.gems, 20);
}

}  // namespace
}  // namespace lh::sim
