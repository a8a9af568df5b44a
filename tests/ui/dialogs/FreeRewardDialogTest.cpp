// The free-reward dialog: the reward on show, the "Get" button and its countdown on the local
// clock, the share reward of the day, and the claim that closes the dialog and is paid by the
// rewarded video's payout.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "progress/FreeRewardController.h"
#include "progress/StatsController.h"
#include "services/ads/ResultManager.h"
#include "services/ads/RewardAdCall.h"
#include "tests/ui/dialogs/DialogsFixture.h"
#include "ui/dialogs/FreeRewardDialog.h"

namespace lh::test {
namespace {

using std::chrono::seconds;
constexpr const char* kDialog = "FreeRewardDialog";

/// The button can be pressed: its touch area takes part and it looks and acts enabled.
bool Usable(Entity& button) {
  // Both parts are looked up because a button counts as usable only when its touch area and its
  // own state agree.
  const BoxCollider* area = button.GetComponent<BoxCollider>();
  const Button* b = button.GetComponent<Button>();
  EXPECT_TRUE(area && b);
  // `on` and `off` are not opposites. An enabled area under a disabled button leaves both false,
  // which fails the check below, and so does a missing component.
  const bool on = area && area->Enabled() && b && b->IsInteractable();
  const bool off = area && !area->Enabled() && b && !b->IsInteractable();
  EXPECT_TRUE(on || off) << "touch area and look disagree on " << button.Name();
  return on;
}

class FreeRewardTest : public DialogsTest {
 protected:
  /// The free reward may be claimed again `left` from now.
  void WaitLeft(seconds left) {
    // Stores the moment the wait ends, not its length. From the 10:00:00 start, 65 s gives
    // 10:01:05. The clock moves only when a test advances it, so the remainder stays exact while
    // the game runs.
    prefs().Plain().SetString("DateTimeGetReward", FormatDateTime(clock->Now() + left));
    prefs().Save();
  }
};

TEST_F(FreeRewardTest, AnAvailableRewardShowsItsAmountsAndGet) {
  Enter("Menu");
  Entity& dialog = Open(kDialog);
  // Index 0 is the free reward and index 1 the share reward; in each, the first entry is gems and
  // the second stars. They are read after opening, to be compared with what the dialog shows.
  const auto pair = FreeRewardController::GetReward(0);
  const auto share = FreeRewardController::GetReward(1);
  Entity& random = Child(dialog, "RandomReward");
  Entity& shared = Child(dialog, "ShareFacebookReward");
  EXPECT_EQ(TextOf(random, "GemValueLabel"), std::to_string(pair[0]));
  EXPECT_EQ(TextOf(random, "StarValueLabel"), std::to_string(pair[1]));
  EXPECT_EQ(FreeRewardDialog::GemValReward, pair[0]);
  EXPECT_EQ(FreeRewardDialog::StarValReward, pair[1]);
  EXPECT_TRUE(Child(random, "Values").ActiveSelf());
  EXPECT_FALSE(Child(random, "Title").ActiveSelf());
  EXPECT_EQ(TextOf(dialog, "ButtonGetStatusLabel"), "Get");
  EXPECT_TRUE(Usable(Child(dialog, "Button_GetRandomReward")));

  EXPECT_EQ(TextOf(shared, "GemValueLabel"), std::to_string(share[0]));
  EXPECT_EQ(TextOf(shared, "StarValueLabel"), std::to_string(share[1]));
  EXPECT_TRUE(Child(shared, "Values").ActiveSelf());
  EXPECT_FALSE(Child(shared, "Title").ActiveSelf());
  EXPECT_TRUE(Usable(Child(dialog, "Button_ShareFacebook")));
}

// A remaining wait and the text expected on the button for it.
struct CountdownCase {
  int secondsLeft;
  const char* label;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.secondsLeft << " s"; }

class CountdownTest : public FreeRewardTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, AWaitingRewardCountsDownAndCannotBePressed) {
  Enter("Menu");
  // Written after `Enter` and before `Open`, so the dialog already finds the wait when it comes
  // up.
  WaitLeft(seconds(GetParam().secondsLeft));
  Entity& dialog = Open(kDialog);
  EXPECT_EQ(TextOf(dialog, "ButtonGetStatusLabel"), GetParam().label);
  EXPECT_FALSE(Usable(Child(dialog, "Button_GetRandomReward")));
  EXPECT_TRUE(Child(dialog, "RandomReward/Values").ActiveSelf()) << "the amounts show while waiting";
}

// Minutes are not carried into hours: 4500 s is 75 * 60 and reads "75:00", and 6000 s needs three
// digits. The pair 599 and 600 covers the step from a padded minute to a two-digit one.
INSTANTIATE_TEST_SUITE_P(FreeReward, CountdownTest,
                         ::testing::Values(CountdownCase{65, "01:05"}, CountdownCase{545, "09:05"},
                                           CountdownCase{599, "09:59"}, CountdownCase{600, "10:00"},
                                           CountdownCase{4500, "75:00"}, CountdownCase{6000, "100:00"},
                                           CountdownCase{1, "00:01"}));

// Wall clock and game time are moved separately. `Advance` shortens the wait, and the second of
// game time after it lets the dialog refresh its label. The wait goes 3, 2, 0, and at 0 the text
// turns to "Get".
TEST_F(FreeRewardTest, TheCountdownFollowsTheClockEachSecondUntilGet) {
  Enter("Menu");
  WaitLeft(seconds(3));
  Entity& dialog = Open(kDialog);
  EXPECT_EQ(TextOf(dialog, "ButtonGetStatusLabel"), "00:03");
  clock->Advance(seconds(1));
  game.RunFor(1.0);
  EXPECT_EQ(TextOf(dialog, "ButtonGetStatusLabel"), "00:02");
  clock->Advance(seconds(2));
  game.RunFor(1.0);
  EXPECT_EQ(TextOf(dialog, "ButtonGetStatusLabel"), "Get");
  EXPECT_TRUE(Usable(Child(dialog, "Button_GetRandomReward")));
}

TEST_F(FreeRewardTest, TodaysTakenShareRewardShowsItsTitleInsteadOfItsAmounts) {
  Enter("Menu");
  // Holds the date without a time of day, so the share counts as taken for the whole day.
  prefs().Plain().SetString("DateTimeGetShareFacebookReward", FormatDate(clock->Now()));
  prefs().Plain().SetString("CurrentShareFacebookReward", "");
  prefs().Save();
  Entity& dialog = Open(kDialog);
  Entity& shared = Child(dialog, "ShareFacebookReward");
  EXPECT_FALSE(Child(shared, "Values").ActiveSelf());
  EXPECT_TRUE(Child(shared, "Title").ActiveSelf());
  EXPECT_FALSE(Usable(Child(dialog, "Button_ShareFacebook")));
  EXPECT_EQ(prefs().Plain().GetString("CurrentShareFacebookReward", ""), "") << "nothing drawn for a taken share";
  EXPECT_TRUE(Usable(Child(dialog, "Button_GetRandomReward"))) << "the free reward does not depend on it";
}

TEST_F(FreeRewardTest, GetClosesTheDialogFirstAndTheVideoPaysThePairOnShow) {
  Enter("Menu");
  // Balances from before the claim, so the payout can be checked as an exact difference.
  const int gems = stats().Gem();
  const int stars = stats().Star();
  Entity& dialog = Open(kDialog);
  Handle<Entity> handle(&dialog);
  // Read before the press, so the payout is held against the pair that was on show.
  const auto pair = FreeRewardController::GetReward(0);
  Press(dialog, "Button_GetRandomReward");
  EXPECT_EQ(FreeRewardDialog::mee.Get(), dialog.GetComponent<FreeRewardDialog>());
  game.RunFor(0.5);
  EXPECT_FALSE(handle) << "closed before the video starts";
  EXPECT_EQ(stats().Gem(), gems) << "nothing is paid before the video";

  // The video finished: the ad manager's payout, the real one, with the dialog gone.
  Entity& payout = world().CreateEntity("Payout");
  // The dialog entity is already gone here, so the payout has to work without it.
  payout.AddComponent<ResultManager>().VideoReward(RewardAdCall::RewardType_enum::Coins_reward);
  EXPECT_EQ(stats().Gem(), gems + pair[0]);
  EXPECT_EQ(stats().Star(), stars + pair[1]);
  EXPECT_EQ(FreeRewardController::GetReward(0), pair) << "the claim keeps the stored pair on offer";
}

// The stored pair is changed only after the dialog has drawn itself, so a label reading "9" can
// only come from a redraw.
TEST_F(FreeRewardTest, APayoutWhileTheDialogIsOpenRedrawsIt) {
  Enter("Menu");
  Entity& dialog = Open(kDialog);
  FreeRewardDialog* shown = dialog.GetComponent<FreeRewardDialog>();
  // Set by hand because this test never presses the "Get" button.
  FreeRewardDialog::mee = shown;
  // Gems before the dash, stars after it, as the last two checks show: 9 and 99.
  prefs().Plain().SetString("CurrentRandomReward", "9-99");
  prefs().Save();
  Entity& payout = world().CreateEntity("Payout");
  payout.AddComponent<ResultManager>().VideoReward(RewardAdCall::RewardType_enum::Coins_reward);
  EXPECT_EQ(TextOf(dialog, "RandomReward/Values/GemValueLabel"), "9");
  EXPECT_EQ(FreeRewardDialog::GemValReward, 9);
  EXPECT_EQ(FreeRewardDialog::StarValReward, 99);
}

}  // namespace
}  // namespace lh::test
