// The upgrade panels inside the menu when the purse shrinks while a panel shows: an upgrade button
// drawn when the player could pay must not buy once the currency has been spent elsewhere (the
// gems of an energy refill from the top bar, stars spent since the last refresh). The press buys
// nothing and the panel dims the button.

#include <gtest/gtest.h>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/ProtectedPrefStore.h"
#include "progress/StatsController.h"
#include "tests/ui/dialogs/DialogsFixture.h"
#include "ui/menu/UIControllerMenu.h"
#include "ui/panels/PanelParts.h"

namespace lh::test {
namespace {

constexpr int kUnitsPanel = 1;
constexpr int kSkillsPanel = 2;

class SpentPurseTest : public DialogsTest {
 protected:
  /// Opens menu panel `index` at once and runs its first frames.
  Entity& OpenPanel(int index) {
    Master::UIMenu->OpenPanel(index, "", false);
    game.Step(2);
    return *Master::UIMenu->panels[static_cast<size_t>(index)];
  }
  bool TakesPresses(Entity& root) { return PanelParts::IsColliderEnabled(Child(root, "UpgradeButton")); }
};

TEST_F(SpentPurseTest, GemsSpentOnEnergyFromTheTopBarNoLongerBuyASkillStep) {
  Enter("Menu");
  Master::LevelData->SetLastLevel(3);  // the mine is available, its first step costs 20 gems
  stats().SetEnergy(2);
  const int refill = 3 * stats().GemPerEnergy();
  stats().SetGem(refill + 19);
  Entity& block = Child(OpenPanel(kSkillsPanel), "Skill_01");
  ASSERT_EQ(TextOf(block, "GemRequireValueLabel"), "20");
  ASSERT_TRUE(TakesPresses(block)) << "the gems pay the step before the refill";

  game.Tap(Child(*Master::UIMenu->uiRoot, "PlusEnergyButton"));
  game.RunFor(0.6);
  ASSERT_EQ(Shown(), std::vector<std::string>{"FillEnergyDialog"});
  Press(Top(), "UseGemButton");
  game.RunFor(0.6);
  ASSERT_TRUE(Shown().empty());
  ASSERT_EQ(stats().Gem(), 19);
  ASSERT_EQ(stats().Energy(), stats().MaxEnergy());

  Press(block, "UpgradeButton/Button");
  EXPECT_EQ(stats().Gem(), 19) << "no step is bought on credit";
  EXPECT_EQ(prefs().Protected().GetInt("UpgradeSkill_01"), 0);
  EXPECT_FALSE(TakesPresses(block)) << "the panel shows the purse of now";
}

TEST_F(SpentPurseTest, StarsSpentSinceTheLastRefreshNoLongerBuyAUnitStep) {
  Enter("Menu");
  stats().SetStar(150);
  Entity& row = Child(OpenPanel(kUnitsPanel), "Stats/Damage");
  ASSERT_TRUE(TakesPresses(row));
  stats().SetStar(149);

  Press(row, "UpgradeButton/Button");
  EXPECT_EQ(stats().Star(), 149);
  EXPECT_EQ(prefs().Protected().GetInt("Unit_01_Upgrade_Damage"), 0);
  EXPECT_FALSE(TakesPresses(row));

  stats().SetStar(150);
  OpenPanel(kUnitsPanel);
  Press(row, "UpgradeButton/Button");
  EXPECT_EQ(stats().Star(), 0) << "a payable step is still bought";
  EXPECT_EQ(prefs().Protected().GetInt("Unit_01_Upgrade_Damage"), 1);
}

}  // namespace
}  // namespace lh::test
