// The rewarded videos as a player meets them: which network plays (B, then A, then C, as their
// fill allows), what a finished, skipped or failed video pays, and the payouts into the free-reward
// and energy dialogs with their toasts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "services/ads/QfData.h"
#include "core/MyToast.h"
#include "tests/services/ads/ServiceGame.h"
#include "ui/DialogController.h"
#include "ui/UIController.h"
#include "ui/dialogs/FreeRewardDialog.h"

namespace lh::test {
namespace {

using Kind = RewardAdCall::RewardType_enum;

// Copies the toast history, oldest first, so that back() is the latest toast. Without a toast
// object the list is empty.
std::vector<std::string> Toasts() {
  const MyToast* toast = MyToast::mee.Get();
  return toast ? std::vector<std::string>(toast->History().begin(), toast->History().end())
               : std::vector<std::string>{};
}

// One arrangement of fills and outcomes with what the player must see and get. Leaving
// startNetworks false stands for being offline.
struct ChainCase {
  const char* name;
  SettingOverrides settings;
  bool startNetworks;
  const char* plays;       ///< the network whose video shows, "" for none
  bool pays;
  const char* warning;     ///< a warning the log must hold, or ""
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class RewardedChainTest : public ::testing::TestWithParam<ChainCase> {};

// Follows one request from the choice of network to the payout. Gems, stars and the toast are all
// checked against the same flag, so a partial payout fails as well.
TEST_P(RewardedChainTest, TheFirstNetworkWithAVideoPlaysAndOnlyAFinishedVideoPays) {
  const ChainCase& c = GetParam();
  // Declared before the run so that it is in place during boot and outlives the game.
  LogCapture log;
  ServiceRun run(c.settings);
  run.Boot();
  if (c.startNetworks) run.StartNetworks();
  // The coin reward pays whatever these two statics hold. No dialog is opened here to fill them,
  // so the test sets a recognisable pair itself.
  FreeRewardDialog::GemValReward = 3;
  FreeRewardDialog::StarValReward = 45;
  const int gems = run.Gems();
  const int stars = run.Stars();

  // The call is named after network B but walks the whole chain, going on to A and then C when a
  // network has no video.
  run.Ads().ShowNetworkBRewardVideo(Kind::Coins_reward);
  EXPECT_EQ(NetworkShowingVideo(), c.plays);
  run.Game().RunFor(4.0);  // a video lasts 3 s
  run.Game().RunFor(4.0);  // two toasts of 2 s each

  EXPECT_EQ(NetworkShowingVideo(), "");
  EXPECT_EQ(run.Gems(), gems + (c.pays ? 3 : 0));
  EXPECT_EQ(run.Stars(), stars + (c.pays ? 45 : 0));
  // The emptiness check must come first, because back() on an empty vector is undefined; offline
  // and no-fill cases may have no toast.
  const bool toasted = !Toasts().empty() && Toasts().back() == "Coins & Gems Rewarded";
  EXPECT_EQ(toasted, c.pays);
  if (*c.warning) {
    EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
  }
  // Expected in every case, even when no network has started, since the request is logged whether
  // or not a video follows.
  EXPECT_TRUE(log.Contains("---- ShowRewardVideo available="));
}

// Every network has a video unless a setting takes it away, so the cases that reach C must empty
// both B and A first. The outcome settings decide how a video that did start ends.
INSTANTIATE_TEST_SUITE_P(
    Fill, RewardedChainTest,
    ::testing::Values(
        ChainCase{"every network has a video: B plays", {}, true, "B", true, ""},
        ChainCase{"B has none: A plays", {{"ads.B.rewarded.ready", "false"}}, true, "A", true, ""},
        ChainCase{"B and A have none: C plays",
                  {{"ads.B.rewarded.ready", "false"}, {"ads.A.rewarded.ready", "false"}}, true, "C", true, ""},
        ChainCase{"no network has a video: nothing shows or pays",
                  {{"ads.B.rewarded.ready", "false"}, {"ads.A.rewarded.ready", "false"},
                   {"ads.C.rewardedVideo.ready", "false"}},
                  true, "", false, ""},
        ChainCase{"the networks never started (offline): nothing shows", {}, false, "", false, ""},
        ChainCase{"a viewer who skips C's video gets nothing",
                  {{"ads.B.rewarded.ready", "false"}, {"ads.A.rewarded.ready", "false"},
                   {"ads.C.rewardedVideo.outcome", "skipped"}},
                  true, "C", false, ""},
        ChainCase{"a broken C video pays nothing and is reported",
                  {{"ads.B.rewarded.ready", "false"}, {"ads.A.rewarded.ready", "false"},
                   {"ads.C.rewardedVideo.outcome", "failed"}},
                  true, "C", false, "The ad did not finish due to an error."},
        ChainCase{"a broken B video pays nothing", {{"ads.B.rewarded.outcome", "failed"}}, true, "B", false, ""}),
    [](const auto& info) {
      // Turns the readable case name into one googletest accepts: "B has none: A plays" becomes
      // "B_has_none__A_plays".
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(RewardedVideo, TheSkipControlEndsTheVideoWithoutPayAndTheNextVideoLoads) {
  ServiceRun run;
  run.Boot();
  run.StartNetworks();
  FreeRewardDialog::GemValReward = 5;
  const int gems = run.Gems();
  run.Ads().ShowNetworkBRewardVideo(Kind::Coins_reward);
  SimulatedAdNetwork* b = AdNetworkOf("B");
  ASSERT_TRUE(b->IsShowing());
  // The skip control is looked up in the world by name, so it exists only while the video's
  // overlay is up.
  Entity* skip = run.GetWorld().Find("SkipButton");
  ASSERT_NE(skip, nullptr);
  run.Game().Tap(*skip);
  EXPECT_FALSE(b->IsShowing());
  EXPECT_EQ(b->Overlay(), nullptr);
  // Leaves time for a wrongly granted reward to arrive before the gems are compared, and for B to
  // load its next video.
  run.Game().RunFor(1.0);
  EXPECT_EQ(run.Gems(), gems);
  // Network B fills its rewarded placement again by itself.
  EXPECT_TRUE(run.Ads().IsNetworkBRewardVideoAvailable());
}

TEST(RewardedVideo, TheFreeRewardPaysExactlyThePairOnShowWithBothToastsInOrder) {
  ServiceRun run;
  run.Boot();
  run.StartNetworks();
  ASSERT_NE(Master::UI.Get(), nullptr);
  Master::UI->ShowDialog("FreeRewardDialog", 0.4f, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
                         true, false, true);
  run.Game().RunFor(0.6);
  Entity* dialog = run.GetWorld().Find("FreeRewardDialog");
  ASSERT_NE(dialog, nullptr);
  Entity* random = Master::GetChildByName(dialog, "RandomReward");
  // The pair is random, so the expected payout is read from the labels. This has to happen before
  // the button is tapped, because the dialog closes then. std::stoi throws if a label holds no
  // number.
  const int shownGems = std::stoi(Master::GetChildByName(random, "GemValueLabel")->GetComponent<Label>()->Text());
  const int shownStars = std::stoi(Master::GetChildByName(random, "StarValueLabel")->GetComponent<Label>()->Text());
  const int gems = run.Gems();
  const int stars = run.Stars();

  run.Game().Tap(*Master::GetChildByName(dialog, "Button_GetRandomReward"));
  run.Game().RunFor(1.0);  // the dialog closes, then the video starts
  EXPECT_EQ(NetworkShowingVideo(), "B");
  run.Game().RunFor(3.5 + 4.0);  // the video, then two toasts of 2 s each

  EXPECT_EQ(run.Gems(), gems + shownGems);
  EXPECT_EQ(run.Stars(), stars + shownStars);
  const std::vector<std::string> toasts = Toasts();
  // Guards the index below: size() is unsigned, so size() - 2 would wrap around on a shorter list.
  // Counting from the end leaves room for earlier toasts.
  ASSERT_GE(toasts.size(), 2u);
  EXPECT_EQ(toasts[toasts.size() - 2], "Reward Ad Done Coins_reward");
  EXPECT_EQ(toasts.back(), "Coins & Gems Rewarded");
}

/// Opens the energy dialog at `energy` and presses its video button; the dialog, or null.
Entity* AskForAnEnergyVideo(ServiceRun& run, int energy) {
  // Set before the dialog opens, so that it opens on the energy level the test starts from.
  Master::Stats->SetEnergy(energy);
  Master::UI->ShowDialog("FillEnergyDialog", 0.4f, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
                         true, false, true);
  run.Game().RunFor(0.6);
  Entity* dialog = run.GetWorld().Find("FillEnergyDialog");
  // The video button goes by the name InviteFriendButton in this dialog. The tap leaves the dialog
  // open, and callers may still use the returned pointer until it closes.
  if (dialog) run.Game().Tap(*Master::GetChildByName(dialog, "InviteFriendButton"));
  return dialog;
}

TEST(RewardedVideo, AnEnergyVideoEndingAfterTheDialogClosedGrantsNothingButItsToasts) {
  ServiceRun run;
  run.Boot();
  run.StartNetworks();
  Entity* dialog = AskForAnEnergyVideo(run, 2);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(NetworkShowingVideo(), "B");
  // The player closes the dialog while the video plays.
  dialog->GetComponent<DialogController>()->Close(nullptr);
  // The video ends with the dialog already gone. The energy depends on the open dialog, while the
  // two toasts come either way.
  run.Game().RunFor(4.0 + 4.0);  // the video, then two toasts of 2 s each

  EXPECT_EQ(run.GetWorld().Find("FillEnergyDialog"), nullptr);
  // Still the 2 set at the start; an energy granted without the dialog would make it 3.
  EXPECT_EQ(Master::Stats->Energy(), 2);
  const std::vector<std::string> toasts = Toasts();
  ASSERT_GE(toasts.size(), 2u);
  EXPECT_EQ(toasts[toasts.size() - 2], "Reward Ad Done Health_reward");
  EXPECT_EQ(toasts.back(), "Energy Rewarded");
}

// Counterpart of the test above: with the dialog still open the finished video raises the energy
// from 4 to 5 and closes the dialog.
TEST(RewardedVideo, AnEnergyVideoWhileTheDialogIsOpenGivesOneEnergyAndClosesIt) {
  ServiceRun run;
  run.Boot();
  run.StartNetworks();
  ASSERT_NE(AskForAnEnergyVideo(run, 4), nullptr);
  // Covers the 3 s video and leaves a second for the dialog to close.
  run.Game().RunFor(4.0);
  EXPECT_EQ(Master::Stats->Energy(), 5);
  EXPECT_EQ(run.GetWorld().Find("FillEnergyDialog"), nullptr);
}

}  // namespace
}  // namespace lh::test
