// The energy dialog: its price, the refill for gems (enough gems, too few, energy already full),
// the continuations it was opened for (a level, a replay, nothing), the energy video's grant, and
// the close button that leaves a battle.

#include <gtest/gtest.h>

#include <ostream>

#include "battle/GameplayController.h"
#include "data/LevelDataController.h"
#include "progress/StatsController.h"
#include "tests/support/HeadlessGame.h"
#include "tests/ui/dialogs/DialogsFixture.h"
#include "ui/dialogs/FillEnergyDialog.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh::test {
namespace {

constexpr const char* kDialog = "FillEnergyDialog";

// One refill attempt. The price is the energy missing from 5 times 10 gems: energy 2 costs (5 - 2)
// * 10 = 30, energy 0 costs 50.
struct RefillCase {
  const char* name;
  int energy;
  int gems;
  const char* price;  ///< the price label, at GemPerEnergy 10
  int energyAfter;
  int gemsAfter;
  bool buys;          ///< "snd_buy" rather than the click
};
// GoogleTest finds this overload through the namespace of its argument and prints the case name
// instead of raw bytes.
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class RefillTest : public DialogsTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, PricesTheMissingEnergyAndRefillsOnlyWhenTheGemsSuffice) {
  const RefillCase& c = GetParam();
  Enter("Menu");
  // The prices in the table hold only at this rate, so a changed rate stops the test here instead
  // of failing every row in a confusing way.
  ASSERT_EQ(stats().GemPerEnergy(), 10);
  // Set after `Enter`, which runs the game past the first energy tick, and before `Open`, so the
  // dialog comes up with these amounts.
  stats().SetEnergy(c.energy);
  stats().SetGem(c.gems);
  Entity& dialog = Open(kDialog);
  Handle<Entity> handle(&dialog);
  EXPECT_EQ(TextOf(dialog, "GemValue"), c.price);
  EXPECT_EQ(FillEnergyDialog::mee.Get(), dialog.GetComponent<FillEnergyDialog>());

  Press(dialog, "UseGemButton");
  // Checked straight after the tap, while the effect is still among those playing.
  EXPECT_EQ(Heard("snd_buy"), c.buys);
  EXPECT_EQ(stats().Energy(), c.energyAfter);
  EXPECT_EQ(stats().Gem(), c.gemsAfter);
  game.RunFor(0.5);
  EXPECT_FALSE(handle) << "the dialog closes either way";
  // Leaves time for an unwanted continuation to show: a refill for a level reaches its scene
  // within 1.3 s of the press.
  game.RunFor(1.5);
  EXPECT_EQ(Scene(), "Menu") << "opened without arguments it goes on to nothing";
  EXPECT_TRUE(Master::UIMenu) << "and the menu was not reloaded";
  // Read a second time to catch a charge made while or after the dialog closed.
  EXPECT_EQ(stats().Gem(), c.gemsAfter);
}

// The first two rows sit on either side of the price, 30 gems against 29. With full energy the
// price is 0, so the purchase goes through with its sound and the 7 gems stay.
INSTANTIATE_TEST_SUITE_P(FillEnergy, RefillTest,
                         ::testing::Values(RefillCase{"Exactly30Gems", 2, 30, "30", 5, 0, true},
                                           RefillCase{"29GemsChangeNothing", 2, 29, "30", 2, 29, false},
                                           RefillCase{"MoreGemsPayExactlyThePrice", 2, 100, "30", 5, 70, true},
                                           RefillCase{"EmptyEnergyAtNoGems", 0, 0, "50", 0, 0, false},
                                           RefillCase{"FullEnergyCostsNothing", 5, 7, "0", 5, 7, true}));

TEST_F(DialogsTest, OnlyTheContinueControlOfTheControlGroupShows) {
  Enter("Menu");
  Entity& dialog = Open(kDialog);
  const auto& group = dialog.GetComponent<FillEnergyDialog>()->controlGroup;
  // Asserted before indexing, since the loop and the last checks reach entries 0 to 4.
  ASSERT_EQ(group.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(group[i]);
    EXPECT_FALSE(group[i]->ActiveSelf()) << "entry " << i;
  }
  EXPECT_EQ(group[4].Get(), &Child(dialog, "ContinueButton"));
  EXPECT_TRUE(group[4]->ActiveInHierarchy());
}

// Five missing energy cost 50 of the 60 gems, which leaves 10. The level number travels as text in
// the second argument.
TEST_F(DialogsTest, ARefillForALevelStartsThatLevelBehindTheCurtain) {
  Enter("Menu");
  stats().SetEnergy(0);
  stats().SetGem(60);
  // Created before the dialog opens, so it also catches what is logged while opening and closing.
  LogCapture log;
  Entity& dialog = Open(kDialog, {"GoToLevel", "7"});
  Press(dialog, "UseGemButton");
  EXPECT_EQ(stats().Energy(), 5);
  EXPECT_EQ(stats().Gem(), 10);
  game.RunFor(0.5);  // the dialog has closed; the doors are closing
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(log.Contains("GoToLevel"));
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_NE(Master::LevelData->currentLevel, 7) << "the level is set only once the screen is covered";
  game.RunFor(0.8);
  EXPECT_EQ(Scene(), "Play");
  EXPECT_EQ(Master::LevelData->currentLevel, 7);
  EXPECT_EQ(world().GetTime().TimeScale(), 1);
  EXPECT_EQ(stats().Energy(), 5) << "the battle start takes no energy";
}

// The 200 gems could pay for a full refill at 50, so the unchanged count shows that
// "ContinueButton" takes nothing.
TEST_F(DialogsTest, AReplayWithoutEnergyContinuesIntoTheSameBattleWithNothingSpent) {
  Enter("Play");
  game.RunFor(1);
  stats().SetEnergy(0);
  stats().SetGem(200);
  // Bound to this one battle object. Since the scene name is "Play" before and after, the dead
  // handle beside a live `Master::Gameplay` is what proves the reload.
  Handle<GameplayController> battle(Master::Gameplay.Get());
  ASSERT_TRUE(battle);
  battle->ReplayGame();  // as the pause and result dialogs do
  // The replay opens the dialog itself, so the test waits for it here and fetches it with `Top`
  // instead of `Open`.
  game.RunFor(0.6);
  ASSERT_EQ(Shown(), std::vector<std::string>{kDialog});
  Entity& dialog = Top();

  Press(dialog, "ContinueButton");
  EXPECT_TRUE(Heard("snd_buy"));
  game.RunFor(0.5);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(battle) << "the old battle stays until the screen is covered";
  game.RunFor(0.8);
  EXPECT_EQ(Scene(), "Play");
  EXPECT_FALSE(battle) << "the battle scene was loaded anew";
  EXPECT_TRUE(Master::Gameplay);
  EXPECT_EQ(stats().Energy(), 0);
  EXPECT_EQ(stats().Gem(), 200);
}

TEST_F(DialogsTest, ContinueWithoutArgumentsOnlyCloses) {
  Enter("Menu");
  // The scene would be called "Menu" even after a reload; only a controller that is still alive
  // shows that nothing was loaded.
  Handle<UIControllerMenu> menu(Master::UIMenu.Get());
  Entity& dialog = Open(kDialog);
  Press(dialog, "ContinueButton");
  EXPECT_TRUE(Heard("snd_buy"));
  game.RunFor(2);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(menu) << "no scene was loaded";
}

// Energy before and after one grant: 4 becomes 5, 5 stays at 5, 0 becomes 1.
struct VideoCase {
  int energy;
  int energyAfter;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.energy << " of 5"; }

class EnergyVideoTest : public DialogsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(EnergyVideoTest, GivesOneEnergyUpToTheCapAndCloses) {
  Enter("Menu");
  stats().SetEnergy(GetParam().energy);
  // Opened with a level to go on to, so that staying in the menu proves the grant does not start
  // it.
  Entity& dialog = Open(kDialog, {"GoToLevel", "3"});
  Handle<Entity> handle(&dialog);
  // The video's payout reaches the dialog that asked, as the ad manager delivers it.
  ASSERT_TRUE(FillEnergyDialog::mee);
  // Called directly, so no video has to play.
  FillEnergyDialog::mee->GiveEnergy();
  EXPECT_EQ(stats().Energy(), GetParam().energyAfter);
  game.RunFor(2);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(FillEnergyDialog::mee) << "a closed dialog counts as absent";
  EXPECT_EQ(Scene(), "Menu") << "the player chooses the level again";
}

INSTANTIATE_TEST_SUITE_P(FillEnergy, EnergyVideoTest, ::testing::Values(VideoCase{4, 5}, VideoCase{5, 5}, VideoCase{0, 1}));

TEST_F(DialogsTest, TheVideoButtonKeepsTheDialogOpen) {
  Enter("Menu");
  // Below the cap of 5, so a grant made too early would show as 2.
  stats().SetEnergy(1);
  Entity& dialog = Open(kDialog);
  Handle<Entity> handle(&dialog);
  Press(dialog, "InviteFriendButton");
  game.RunFor(1);
  EXPECT_TRUE(handle);
  EXPECT_EQ(Shown(), std::vector<std::string>{kDialog});
  EXPECT_EQ(stats().Energy(), 1) << "nothing is paid before a video has played";
}

// The scene the dialog is opened in, and the one expected after closing it.
struct CloseCase {
  const char* scene;
  const char* sceneAfter;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.scene; }

class CloseEnergyTest : public DialogsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseEnergyTest, ClosingLeavesABattleForTheMenuAndStaysInTheMenu) {
  Enter(GetParam().scene);
  game.RunFor(0.5);
  // Watches the screen controller of the starting scene, which tells a scene that stayed from one
  // that was loaded again.
  Handle<UIController> screen(Master::UI.Get());
  // Carries a replay request, which the close button must not act on: from "Play" the expected
  // scene is "Menu".
  Entity& dialog = Open(kDialog, {"ReplayScene"});
  Press(dialog, "CloseButton");
  game.RunFor(0.5);
  EXPECT_TRUE(Shown().empty());
  game.RunFor(1.5);
  EXPECT_EQ(Scene(), GetParam().sceneAfter);
  // The controller must survive exactly when the scene stays the same: dead for "Play" to "Menu",
  // alive for "Menu" to "Menu".
  EXPECT_EQ(static_cast<bool>(screen), std::string(GetParam().scene) == GetParam().sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(FillEnergy, CloseEnergyTest,
                         ::testing::Values(CloseCase{"Play", "Menu"}, CloseCase{"Menu", "Menu"}));

}  // namespace
}  // namespace lh::test
