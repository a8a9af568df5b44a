// The unit panel on its own: the list of units by the level reached, the selected unit's card facts
// and stats, buying a stat step with stars through the real button, the cap of ten steps, and the
// kinds whose reach cannot be bought.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/Master.h"
#include "data/UnitDataController.h"
#include "engine/core/Entity.h"
#include "engine/prefs/ProtectedPrefStore.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Widget.h"
#include "progress/TutorialCalls.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelParts.h"
#include "ui/panels/UnitPanelController.h"

namespace lh::test {
namespace {

// Builds the panel from its template and keeps the controller found on it, so a test can read
// `unitSelectedID` directly. Stars and bought steps must be stored before Open, or be followed by
// Reopen, because the rows are drawn only when the panel opens or refreshes. The last level must
// be stored before Open, since the list of units is not built again.
class UnitPanelTest : public PanelTest {
 protected:
  Entity& Open() {
    Entity& panel = MakePanel("UI/Panels/Units");
    controller = panel.GetComponent<UnitPanelController>();
    // A fatal ASSERT_NE cannot be used here: it returns without a value, and this function has to
    // return the panel.
    EXPECT_NE(controller, nullptr);
    return panel;
  }
  // Goes through "Stats" first, so that the search for the row is limited to the stat rows.
  Entity& Row(Entity& panel, std::string_view stat) { return Part(Part(panel, "Stats"), stat); }
  /// Stores `bought` steps of `stat` for `unit` as a previous purchase would have.
  void StoreBought(const std::string& unit, const std::string& stat, int bought) {
    // For unit "01" and "Damage" the key is "Unit_01_Upgrade_Damage". The unit data has to load
    // its upgrades again afterwards, or it would go on using the steps it read before.
    Protected().SetInt("Unit_" + unit + "_Upgrade_" + stat, bought);
    Master::UnitData->LoadUnitUpgradeData();
  }
  std::vector<std::string> ListNames(Entity& panel) {
    std::vector<std::string> names;
    // A destroyed entity can still be among the children for a while, so such buttons are left out
    // of the names.
    for (const auto& b : Part(Part(panel, "UnitSelect"), "Units").Children())
      if (!b->IsDestroyed()) names.push_back(b->Name());
    return names;
  }

  // Null until Open has run. The component belongs to the panel's entity, so the pointer is good
  // only as long as that panel lives.
  UnitPanelController* controller = nullptr;
};

TEST_F(UnitPanelTest, ShowsTheFirstUnitsCardFactsStatsAndStarPrices) {
  Entity& panel = Open();
  EXPECT_EQ(controller->unitSelectedID, "01");
  EXPECT_EQ(TextOf(panel, "UnitNameLabel"), "Rifleman");
  EXPECT_EQ(TextOf(panel, "UnitPriceLabel"), "50");
  EXPECT_EQ(TextOf(panel, "UnitTimeCountdownLabel"), "4");
  EXPECT_EQ(TextOf(panel, "UnitAmmoLabel"), "6");
  EXPECT_EQ(TextOf(panel, "NumberOfShootToUpgradeLabel"), "15");

  // The figure of the battle stands in the preview, drawn by the screen's camera.
  Entity& show = Part(panel, "UnitShow");
  // Fatal, because the next line reads child 0.
  ASSERT_EQ(show.ChildCount(), 1u);
  EXPECT_EQ(show.Child(0).Name(), "Unit_01");
  EXPECT_EQ(Part(show, "Sprite").Layer(), panel.Layer());

  struct Shown { const char* stat; const char* value; };
  const Shown rows[] = {{"Damage", "10"}, {"Health", "100"}, {"AttackSpeed", "50"}, {"Range", "350"}, {"Critical", "5"}};
  // 150 is exactly the price of a first step, so the rows below also prove that a purse equal to
  // the price is enough. The panel is already open, hence the Reopen to redraw the buttons.
  SetStars(150);
  Reopen(panel);
  for (const Shown& r : rows) {
    SCOPED_TRACE(r.stat);
    Entity& row = Row(panel, r.stat);
    EXPECT_EQ(TextOf(row, "TitleLabel"), r.stat);
    EXPECT_EQ(SpriteOf(row, "IconStats"), std::string("Textures/UI/UnitStats/") + r.stat);
    // The path alone would pass with a misspelt or absent picture; only a sprite that was really
    // found shows that it loads.
    EXPECT_NE(Part(row, "IconStats").GetComponent<PictureWidget>()->GetSprite(), nullptr) << "the picture exists";
    EXPECT_EQ(TextOf(row, "StatsValueLabel"), r.value);
    EXPECT_EQ(TextOf(row, "StarRequireValueLabel"), "150");
    EXPECT_EQ(LitSteps(Part(row, "UpgradeProgress")), 0);
    EXPECT_FLOAT_EQ(ButtonAlpha(row), 1) << "150 stars pay the first step";
    EXPECT_TRUE(ButtonTakesPresses(row));
    EXPECT_FALSE(Part(row, "AlertLabel").ActiveSelf());
  }
}

// ---- buying a step ----

struct BuyCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  const char* stat;
  int bought;         ///< steps bought before
  int price;          ///< stars the step costs
  const char* value;  ///< the stat shown after buying
  const char* next;   ///< the price shown after buying
};
// GoogleTest finds this overload by the argument's type and prints the case by name in its
// messages instead of dumping its bytes.
void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.name; }

// Joins the panel fixture with the parameter, so every purchase starts from a fixture of its own
// and no case sees the steps bought by another.
class UnitBuyTest : public UnitPanelTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(UnitBuyTest, PressingTheButtonPaysTheShownPriceAndShowsTheNextStep) {
  const BuyCase& c = GetParam();
  StoreBought("01", c.stat, c.bought);
  // The 7 stars on top do two jobs: exactly 7 must remain, which proves the price taken, and 7 is
  // less than any next price, so the button must dim after the purchase.
  SetStars(c.price + 7);
  Entity& panel = Open();
  Entity& row = Row(panel, c.stat);
  // Fatal, since a wrong price before the press would make all the sums after it meaningless.
  ASSERT_EQ(TextOf(row, "StarRequireValueLabel"), std::to_string(c.price));

  game.Tap(Part(row, "Button"));
  EXPECT_EQ(Stars(), 7);
  EXPECT_EQ(Protected().GetInt("Unit_01_Upgrade_" + std::string(c.stat)), c.bought + 1) << "stored at once";
  EXPECT_EQ(TextOf(row, "StatsValueLabel"), c.value);
  EXPECT_EQ(TextOf(row, "StarRequireValueLabel"), c.next);
  EXPECT_EQ(LitSteps(Part(row, "UpgradeProgress")), c.bought + 1);
  EXPECT_FLOAT_EQ(ButtonAlpha(row), PanelParts::kDimmedAlpha) << "7 stars pay no further step";
  EXPECT_FALSE(ButtonTakesPresses(row));
  EXPECT_EQ(TextOf(panel, "UnitNameLabel"), "Rifleman") << "the preview stays";
}

// The price starts at 150 and doubles with each step: the third step costs 150 * 4 = 600 and the
// tenth 150 * 512 = 76800. Health grows by 20 % a step, so three steps give 100, 120, 144, 172.8.
// Range grows by 8 % a step, so ten steps take 350 to about 755.6. The shown values are compared
// as text, so their rounding is tested too.
INSTANTIATE_TEST_SUITE_P(
    UnitPanel, UnitBuyTest,
    ::testing::Values(BuyCase{"FirstDamageStep", "Damage", 0, 150, "12", "300"},
                      BuyCase{"ThirdHealthStep", "Health", 2, 600, "172.8", "1200"},
                      BuyCase{"AttackSpeedClosesATenthOfTheGap", "AttackSpeed", 0, 150, "52", "300"},
                      BuyCase{"CriticalStep", "Critical", 0, 150, "5.5", "300"},
                      BuyCase{"TenthStepShowsMax", "Range", 9, 76800, "755.6", "Max"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitPanelTest, WithoutEnoughStarsTheButtonIsDimmedAndAPressChangesNothing) {
  // One star short of the first price of 150, the closest purse that must still be refused.
  SetStars(149);
  Entity& panel = Open();
  Entity& row = Row(panel, "Damage");
  EXPECT_FLOAT_EQ(ButtonAlpha(row), PanelParts::kDimmedAlpha);
  EXPECT_FALSE(ButtonTakesPresses(row));

  // The tap is sent although the button takes no presses, to prove that neither the stars, the
  // stored step nor the shown value moves.
  game.Tap(Part(row, "Button"));
  EXPECT_EQ(Stars(), 149);
  EXPECT_EQ(Protected().GetInt("Unit_01_Upgrade_Damage"), 0);
  EXPECT_EQ(TextOf(row, "StatsValueLabel"), "10");
  // The press is not lost in silence: the row says why, for a while.
  EXPECT_TRUE(Part(row, "RefusedLabel").ActiveSelf()) << "a press on the dimmed button shows nothing";
  EXPECT_EQ(TextOf(row, "RefusedLabel"), "Not enough stars");
  // The extra 0.1 s carries the clock safely past the end of the text's time, whatever the length
  // of a frame.
  game.RunFor(UnitPanelController::kRefusedTextTime + 0.1);
  EXPECT_FALSE(Part(row, "RefusedLabel").ActiveSelf());

  // After a reward the button is offered at the next refresh.
  SetStars(150);
  // A change of the purse alone does not redraw an open row; it still shows the state of the last
  // refresh.
  EXPECT_FALSE(ButtonTakesPresses(row));
  Reopen(panel);
  EXPECT_FLOAT_EQ(ButtonAlpha(row), 1);
  EXPECT_TRUE(ButtonTakesPresses(row));
}

TEST_F(UnitPanelTest, AStatAtTenStepsShowsMaxTenLitStepsAndADimmedButton) {
  StoreBought("01", "Damage", 10);
  // Far more than the dearest step, 76800, so only the cap of ten steps can be what dims the
  // button.
  SetStars(1000000);
  Entity& panel = Open();
  Entity& row = Row(panel, "Damage");
  EXPECT_EQ(TextOf(row, "StarRequireValueLabel"), "Max");
  EXPECT_EQ(LitSteps(Part(row, "UpgradeProgress")), 10);
  EXPECT_FLOAT_EQ(ButtonAlpha(row), PanelParts::kDimmedAlpha);
  EXPECT_FALSE(ButtonTakesPresses(row));
  EXPECT_TRUE(ButtonTakesPresses(Row(panel, "Health"))) << "the other stats are still offered";
  game.Tap(Part(row, "Button"));
  // A capped row must give its own reason, not the one about stars, which would be untrue with
  // this purse.
  EXPECT_EQ(TextOf(row, "RefusedLabel"), "Fully upgraded");
}

TEST_F(UnitPanelTest, BuyingAStepEndsTheTutorialThatPointsAtTheUpgrades) {
  SetStars(150);
  Entity& panel = Open();
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::UpgradeStatsOfUnit));
  // The menu's units button moves the tutorial on to the upgrades when it opens this panel.
  ASSERT_TRUE(TutorialCalls::CheckAndContinueNextStepTutorial(TutorialCalls::UpgradeStatsOfUnit, -1));
  // The tutorial has to stand at its upgrade step by now, which is why both calls above are fatal
  // assertions.
  game.Tap(Part(Row(panel, "Health"), "Button"));
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial());
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::UpgradeStatsOfUnit));
  EXPECT_EQ(Stars(), 0) << "the step was bought as well";
  // Kept in one local vector, so that both iterators passed to the search belong to the same
  // container.
  const std::vector<std::string> heard = Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "snd_buy"), heard.end());
}

// ---- the list ----

struct ListCase {
  int lastLevel;
  std::vector<std::string> names;  ///< the list buttons, in table order
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << "lastLevel " << c.lastLevel; }

class UnitListTest : public UnitPanelTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(UnitListTest, UnitsAreUnlockedUpToTheLevelAfterTheHighestWon) {
  const ListCase& c = GetParam();
  SetLastLevel(c.lastLevel);
  Entity& panel = Open();
  // The names carry both the order and the locked state, so this one comparison covers the list;
  // it is fatal because the loop looks up each button by these names.
  ASSERT_EQ(ListNames(panel), c.names);
  for (const std::string& name : c.names) {
    SCOPED_TRACE(name);
    Entity& button = Part(panel, name);
    const PictureWidget* icon = Part(button, "Icon").GetComponent<PictureWidget>();
    // The name is cut at its underscores: in "Unit_03_Lock" part 1 is the id "03" and part 2 the
    // state "Lock".
    const std::string id = PanelParts::NamePart(name, 1);
    if (PanelParts::NamePart(name, 2) == "Lock") {
      EXPECT_EQ(icon->sprite, UnitPanelController::kLockedIcon);
      EXPECT_EQ(icon->color, UnitPanelController::kLockedTint);
      // The expected level is read from the unit table, so the test does not have to change when
      // the table does.
      EXPECT_EQ(TextOf(button, "UnlockAtLevelValue"),
                std::to_string(Master::UnitData->GetUnitDataByID(id)->UnlockAtLevel));
    } else {
      EXPECT_EQ(icon->sprite, "Textures/Characters/Units/Unit_" + id + "/Icon_Upgrade");
      EXPECT_NE(icon->GetSprite(), nullptr);
    }
    // Checked for locked and unlocked buttons alike: the lock is shown by the icon's picture and
    // tint, while these two parts stay hidden.
    EXPECT_FALSE(Part(button, "LockIcon").ActiveSelf());
    EXPECT_FALSE(Part(button, "UnlockAtLevel").ActiveSelf());
  }
}

// Level 0 opens the first unit alone, 2 opens two units, 9 opens four and 29 opens all eight.
INSTANTIATE_TEST_SUITE_P(
    UnitPanel, UnitListTest,
    ::testing::Values(
        ListCase{0, {"Unit_01_Unlocked", "Unit_02_Lock", "Unit_03_Lock", "Unit_04_Lock", "Unit_05_Lock", "Unit_06_Lock",
                     "Unit_07_Lock", "Unit_08_Lock"}},
        ListCase{2, {"Unit_01_Unlocked", "Unit_02_Unlocked", "Unit_03_Lock", "Unit_04_Lock", "Unit_05_Lock",
                     "Unit_06_Lock", "Unit_07_Lock", "Unit_08_Lock"}},
        ListCase{9, {"Unit_01_Unlocked", "Unit_02_Unlocked", "Unit_03_Unlocked", "Unit_04_Unlocked", "Unit_05_Lock",
                     "Unit_06_Lock", "Unit_07_Lock", "Unit_08_Lock"}},
        ListCase{29, {"Unit_01_Unlocked", "Unit_02_Unlocked", "Unit_03_Unlocked", "Unit_04_Unlocked",
                      "Unit_05_Unlocked", "Unit_06_Unlocked", "Unit_07_Unlocked", "Unit_08_Unlocked"}}));

TEST_F(UnitPanelTest, PressingAnUnlockedUnitSelectsItAndALockedOneSelectsNothing) {
  // Leaves units 01 and 02 open and 03 locked, so one list offers both a press that selects and
  // one that must not.
  SetLastLevel(2);
  Entity& panel = Open();
  auto tint = [&](const char* name) { return Part(Part(panel, name), "Button").GetComponent<Widget>()->color; };
  // The outer parentheses are needed: without them the macro would split the colour at its commas.
  EXPECT_EQ(tint("Unit_01_Unlocked"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(tint("Unit_02_Unlocked"), UnitPanelController::kUnselectedTint);

  game.Tap(Part(Part(panel, "Unit_02_Unlocked"), "Button"));
  EXPECT_EQ(controller->unitSelectedID, "02");
  EXPECT_EQ(TextOf(panel, "UnitNameLabel"), "Gunner");
  EXPECT_EQ(tint("Unit_02_Unlocked"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(tint("Unit_01_Unlocked"), UnitPanelController::kUnselectedTint);

  game.Tap(Part(Part(panel, "Unit_03_Lock"), "Button"));
  EXPECT_EQ(controller->unitSelectedID, "02");
  EXPECT_EQ(TextOf(panel, "UnitNameLabel"), "Gunner");
}

TEST_F(UnitPanelTest, TheListIsBuiltOncePerPanel) {
  Entity& panel = Open();
  // Raised after Open on purpose. The refresh must keep the names built at the first opening,
  // although a panel opened now would list the second unit as unlocked.
  SetLastLevel(2);
  Reopen(panel);
  EXPECT_EQ(ListNames(panel).at(1), "Unit_02_Lock") << "a unit unlocked since shows at the next menu visit";
}

// ---- reach that cannot be bought ----

struct RangeCase {
  const char* unit;
  bool canUpgrade;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << "unit " << c.unit; }

class UnitRangeTest : public UnitPanelTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(UnitRangeTest, SomeKindsShowTheAlertInsteadOfTheRangeSteps) {
  const RangeCase& c = GetParam();
  // Unlocks all eight units, so each case finds its list button under the "_Unlocked" name.
  SetLastLevel(29);
  SetStars(1000000);
  // Three steps are stored even for kinds that cannot buy reach. Those must ignore them and show
  // the price "0", while the others show the fourth price, 150 doubled three times, or 1200.
  StoreBought(c.unit, "Range", 3);
  Entity& panel = Open();
  game.Tap(Part(Part(panel, "Unit_" + std::string(c.unit) + "_Unlocked"), "Button"));
  ASSERT_EQ(controller->unitSelectedID, c.unit);

  Entity& row = Row(panel, "Range");
  EXPECT_EQ(Part(row, "AlertLabel").ActiveSelf(), !c.canUpgrade);
  EXPECT_EQ(Part(row, "UpgradeProgress").ActiveSelf(), c.canUpgrade);
  EXPECT_EQ(ButtonTakesPresses(row), c.canUpgrade);
  EXPECT_FLOAT_EQ(ButtonAlpha(row), c.canUpgrade ? 1 : PanelParts::kDimmedAlpha);
  EXPECT_EQ(TextOf(row, "StarRequireValueLabel"), c.canUpgrade ? "1200" : "0");
  if (!c.canUpgrade) {
    EXPECT_EQ(TextOf(row, "AlertLabel"), "This Unit can not upgrade this item");
  }

  // Back on the first unit, the row is offered again.
  game.Tap(Part(Part(panel, "Unit_01_Unlocked"), "Button"));
  // The row entity is the same one for all units, so whatever the alert changed has to be undone
  // when another unit is selected.
  EXPECT_FALSE(Part(row, "AlertLabel").ActiveSelf());
  EXPECT_TRUE(Part(row, "UpgradeProgress").ActiveSelf());
  EXPECT_TRUE(ButtonTakesPresses(row));
}

INSTANTIATE_TEST_SUITE_P(UnitPanel, UnitRangeTest,
                         ::testing::Values(RangeCase{"02", false}, RangeCase{"06", false}, RangeCase{"08", false},
                                           RangeCase{"03", true}, RangeCase{"07", true}));

}  // namespace
}  // namespace lh::test
