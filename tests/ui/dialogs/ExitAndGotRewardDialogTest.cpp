// The exit question of the title screen (the quit comes one second after "Yes", never at once) and
// the reward announcement of the quests (its amounts as given, gems first, with its own sound).

#include <gtest/gtest.h>

#include "tests/ui/dialogs/DialogsFixture.h"
#include "ui/DialogController.h"

namespace lh::test {
namespace {

TEST_F(DialogsTest, YesQuitsTheGameOneSecondLaterWithTheDialogStillShown) {
  Enter("FirstMenu");
  Entity& dialog = Open("ExitGameDialog");
  Handle<Entity> handle(&dialog);
  Press(dialog, "Button_Yes");
  EXPECT_FALSE(world().QuitRequested()) << "not at once";
  game.RunFor(0.85);
  EXPECT_FALSE(world().QuitRequested());
  EXPECT_TRUE(handle);
  EXPECT_EQ(Shown(), std::vector<std::string>{"ExitGameDialog"});
  game.RunFor(0.2);
  EXPECT_TRUE(world().QuitRequested());
}

TEST_F(DialogsTest, NoClosesTheQuestionAndTheGameGoesOn) {
  Enter("FirstMenu");
  Entity& dialog = Open("ExitGameDialog");
  Handle<Entity> handle(&dialog);
  Press(dialog, "Button_No");
  game.RunFor(2);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(world().QuitRequested());
}

TEST_F(DialogsTest, TheRewardAnnouncementShowsGemsThenStarsWithItsOwnSound) {
  Enter("Menu");
  game.RunFor(0.5);  // past the menu's own opening sounds
  Entity& dialog = Open("GotRewardDialog", {"3", "125"});
  Entity* effects = world().Find("Effect Root");
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->ChildCount(), 2u) << "its camera and the burst of stars";
  Handle<Entity> burst(&effects->Child(1));
  EXPECT_EQ(TextOf(dialog, "GemValueLabel"), "3");
  EXPECT_EQ(TextOf(dialog, "StarValueLabel"), "125");
  EXPECT_TRUE(Heard("snd_getReward"));
  EXPECT_FALSE(Heard("snd_showHideDialog")) << "it opens without the show/hide sound";
  EXPECT_FALSE(dialog.GetComponent<DialogController>()->isAutoPlaySound);
  Press(dialog, "OkButton");
  game.RunFor(0.5);
  EXPECT_TRUE(Shown().empty());
  game.RunFor(1.2);
  EXPECT_FALSE(burst) << "the burst lives 2 s";
}

}  // namespace
}  // namespace lh::test
