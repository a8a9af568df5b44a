// The skill panel on its own: locked and available blocks by the level reached, the current values,
// buying a step with gems through the real button, and the cap of fifteen steps.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/Master.h"
#include "data/SkillDataController.h"
#include "engine/core/Entity.h"
#include "engine/prefs/ProtectedPrefStore.h"
#include "engine/ui/PictureWidget.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelParts.h"
#include "ui/panels/SkillPanelController.h"

namespace lh::test {
namespace {

// Opens the skills panel for a chosen level, number of bought steps and purse, and checks the
// labels, icon and button of the skill blocks. The state is set first and the panel opened last,
// since the checks expect the blocks to be right straight after opening. A purchase is then
// followed through the purse, the protected store and the block's own labels. Prices and values
// are written out as numbers, so a change to the skill data or to the price rule has to be carried
// into the case tables.
class SkillPanelTest : public PanelTest {
 protected:
  Entity& Open() { return MakePanel("UI/Panels/Skills"); }
  void StoreBought(const std::string& skill, int bought) {
    // The reload has to follow the write, because the skill controller works from loaded data and
    // would otherwise keep the old number of steps.
    Protected().SetInt("UpgradeSkill_" + skill, bought);
    Master::SkillData->LoadAllSkillData();
  }
};

// ---- locked and available ----

struct UnlockCase {
  int lastLevel;
  bool unlocked[3];  ///< skills 01, 02, 03 (unlocked at levels 4, 8 and 13)
};
void PrintTo(const UnlockCase& c, std::ostream* out) { *out << "lastLevel " << c.lastLevel; }

class SkillUnlockTest : public SkillPanelTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(SkillUnlockTest, ALockedSkillShowsItsLevelAndNoPriceAnAvailableOneItsValues) {
  const UnlockCase& c = GetParam();
  SetLastLevel(c.lastLevel);
  SetGems(100000);
  Entity& panel = Open();
  const char* cooldowns[] = {"20", "30", "45"};
  const char* unlockAt[] = {"4", "8", "13"};
  for (int k = 0; k < 3; ++k) {
    const std::string id = "0" + std::to_string(k + 1);
    SCOPED_TRACE("skill " + id);
    Entity& block = Part(panel, "Skill_" + id);
    // Checked outside the lock branches: a locked block shows its cooldown too.
    EXPECT_EQ(TextOf(block, "TimeCountdownValueLabel"), cooldowns[k]);
    EXPECT_EQ(ButtonTakesPresses(block), c.unlocked[k]) << "plenty of gems, so only the lock decides";
    EXPECT_FLOAT_EQ(ButtonAlpha(block), c.unlocked[k] ? 1 : PanelParts::kDimmedAlpha);
    EXPECT_EQ(Part(block, "SkillInfo").ActiveSelf(), c.unlocked[k]);
    EXPECT_EQ(Part(block, "UnlockAtLevel").ActiveSelf(), !c.unlocked[k]);
    if (c.unlocked[k]) {
      EXPECT_EQ(SpriteOf(block, "Icon"), "Textures/Skills/Skill_" + id + "/Skill_" + id + "_Icon");
      EXPECT_NE(Part(block, "Icon").GetComponent<PictureWidget>()->GetSprite(), nullptr);
      EXPECT_EQ(TextOf(block, "GemRequireValueLabel"), "20");
    } else {
      EXPECT_EQ(SpriteOf(block, "Icon"), SkillPanelController::kLockedIcon);
      EXPECT_EQ(TextOf(block, "UnlockAtLevel"), std::string("Unlock at level ") + unlockAt[k]);
      // A locked skill shows a price of 0, where an available one with nothing bought shows 20.
      EXPECT_EQ(TextOf(block, "GemRequireValueLabel"), "0");
    }
  }
}

// A skill opens when the last level is one below its unlock level, that is, when that level is
// next: 3 opens the skill of level 4, 7 that of level 8, and 12 that of level 13.
INSTANTIATE_TEST_SUITE_P(SkillPanel, SkillUnlockTest,
                         ::testing::Values(UnlockCase{0, {false, false, false}}, UnlockCase{3, {true, false, false}},
                                           UnlockCase{7, {true, true, false}}, UnlockCase{12, {true, true, true}}));

TEST_F(SkillPanelTest, TheBlocksShowTheSkillsCurrentValues) {
  SetLastLevel(12);
  // Two steps go to skill 02 alone, so the figures expected of 01 and 03 below are their starting
  // values.
  StoreBought("02", 2);
  Entity& panel = Open();
  EXPECT_EQ(TextOf(Part(panel, "Skill_01"), "DamageValueLabel"), "30");
  EXPECT_EQ(TextOf(Part(panel, "Skill_02"), "FreezeTimeValueLabel"), "2.9");
  EXPECT_EQ(TextOf(Part(panel, "Skill_02"), "RadiusEffectValueLabel"), "36");
  EXPECT_EQ(TextOf(Part(panel, "Skill_03"), "DamageValueLabel"), "40");
  EXPECT_EQ(TextOf(Part(panel, "Skill_03"), "RangeValueLabel"), "40");
  // The block is found first and the progress row inside it, as a search from the panel could end
  // in another skill's block.
  EXPECT_EQ(LitSteps(Part(Part(panel, "Skill_02"), "UpgradeProgress")), 2);
  EXPECT_EQ(TextOf(Part(panel, "Skill_02"), "GemRequireValueLabel"), "72");
}

// ---- buying a step ----

struct SkillBuyCase {
  const char* name;
  const char* skill;
  int bought;
  int price;
  const char* valueLabel;
  const char* value;  ///< shown after buying
  const char* next;   ///< price shown after buying
};
void PrintTo(const SkillBuyCase& c, std::ostream* out) { *out << c.name; }

class SkillBuyTest : public SkillPanelTest, public ::testing::WithParamInterface<SkillBuyCase> {};

TEST_P(SkillBuyTest, PressingTheButtonPaysTheGemsAndShowsTheGrownValue) {
  const SkillBuyCase& c = GetParam();
  SetLastLevel(12);
  StoreBought(c.skill, c.bought);
  // Three gems more than the price, so a remainder of exactly 3 proves the amount taken and is too
  // little for another step.
  SetGems(c.price + 3);
  Entity& panel = Open();
  Entity& block = Part(panel, std::string("Skill_") + c.skill);
  // Fatal, because the purse was filled from this price and the later checks mean nothing if the
  // panel asks another.
  ASSERT_EQ(TextOf(block, "GemRequireValueLabel"), std::to_string(c.price));

  // The tap goes to the entity "Button", while ButtonTakesPresses and ButtonAlpha look at
  // "UpgradeButton".
  game.Tap(Part(block, "Button"));
  EXPECT_EQ(Gems(), 3);
  EXPECT_EQ(Protected().GetInt(std::string("UpgradeSkill_") + c.skill), c.bought + 1) << "stored at once";
  // The block was looked up before the tap, so the purchase has to refresh it in place.
  EXPECT_EQ(TextOf(block, c.valueLabel), c.value);
  EXPECT_EQ(TextOf(block, "GemRequireValueLabel"), c.next);
  EXPECT_EQ(LitSteps(Part(block, "UpgradeProgress")), c.bought + 1);
  EXPECT_FALSE(ButtonTakesPresses(block)) << "3 gems pay no further step";
}

// The prices follow 20 times 1.9 to the power of the steps bought, with the fraction dropped: 20,
// 38, 72, 137. The mine and airstrike values grow by a fifth per step: 30 becomes 36, and 40 after
// three steps is 69.12, shown as 69.1.
INSTANTIATE_TEST_SUITE_P(
    SkillPanel, SkillBuyTest,
    ::testing::Values(SkillBuyCase{"MineFirstStep", "01", 0, 20, "DamageValueLabel", "36", "38"},
                      SkillBuyCase{"FreezeSecondStep", "02", 1, 38, "FreezeTimeValueLabel", "2.9", "72"},
                      SkillBuyCase{"AirstrikeThirdStep", "03", 2, 72, "RangeValueLabel", "69.1", "137"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillPanelTest, WithoutEnoughGemsAPressChangesNothing) {
  SetLastLevel(3);
  // One gem short of the first step's price of 20.
  SetGems(19);
  Entity& panel = Open();
  Entity& block = Part(panel, "Skill_01");
  EXPECT_FALSE(ButtonTakesPresses(block));
  // Though the button does not count as taking presses, a tap on it must still bring up the label
  // that gives the reason.
  game.Tap(Part(block, "Button"));
  EXPECT_EQ(Gems(), 19);
  EXPECT_EQ(Protected().GetInt("UpgradeSkill_01"), 0);
  EXPECT_EQ(TextOf(block, "DamageValueLabel"), "30");
  EXPECT_TRUE(Part(block, "RefusedLabel").ActiveSelf()) << "a press on the dimmed button shows nothing";
  EXPECT_EQ(TextOf(block, "RefusedLabel"), "Not enough gems");
  // Runs just past the time the refusal text stays, so the label must have hidden itself again.
  game.RunFor(SkillPanelController::kRefusedTextTime + 0.1);
  EXPECT_FALSE(Part(block, "RefusedLabel").ActiveSelf());
}

struct CapCase {
  int bought;
  bool offered;
  const char* price;
};
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.bought << " bought"; }

class SkillCapTest : public SkillPanelTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SkillCapTest, FifteenStepsAtMostButThePriceStaysShown) {
  const CapCase& c = GetParam();
  SetLastLevel(3);
  StoreBought("01", c.bought);
  // More than either price in the table, so a refusal can come from the cap alone and the text
  // must be "Fully upgraded".
  SetGems(1000000);
  Entity& panel = Open();
  Entity& block = Part(panel, "Skill_01");
  EXPECT_EQ(ButtonTakesPresses(block), c.offered);
  EXPECT_EQ(TextOf(block, "GemRequireValueLabel"), c.price);
  EXPECT_EQ(LitSteps(Part(block, "UpgradeProgress")), c.bought);
  // The press below is for the capped case; buying is covered by SkillBuyTest.
  if (c.offered) return;
  game.Tap(Part(block, "Button"));
  EXPECT_EQ(TextOf(block, "RefusedLabel"), "Fully upgraded");
}

// The two sides of the cap: after 14 steps the fifteenth is on offer for 159801, and after 15 the
// block still shows 303622, the price a sixteenth would have.
INSTANTIATE_TEST_SUITE_P(SkillPanel, SkillCapTest,
                         ::testing::Values(CapCase{14, true, "159801"}, CapCase{15, false, "303622"}));

}  // namespace
}  // namespace lh::test
