// The ad opportunities of the menu start, a win and a loss: each is counted after its delay in game
// time, delays below 0.1 s count none, none ever shows an interstitial, and the rating popup comes
// up at the opportunity the remote settings name. Also the developer panel's interstitial chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/prefs/PreferencesSystem.h"
#include "services/ads/QfData.h"
#include "tests/services/ads/ServiceGame.h"

namespace lh::test {
namespace {

// Checks overlays instead of playing videos, so a banner counts as an ad on screen too. A network
// that cannot be looked up counts as showing nothing.
bool AnyAdOnScreen() {
  for (const char* name : {"A", "B", "C"}) {
    if (SimulatedAdNetwork* n = AdNetworkOf(name); n && n->Overlay()) return true;
  }
  return false;
}

struct DelayCase {
  float delay;      ///< seconds
  bool counted;
};

// googletest finds this by argument-dependent lookup and prints the delay in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.delay << " s"; }

class OpportunityDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(OpportunityDelayTest, CountsAfterTheDelayInGameTimeWithoutAnInterstitial) {
  const DelayCase& c = GetParam();
  ServiceRun run;
  run.Boot();
  run.StartNetworks();
  QfData& ads = run.Ads();
  const int before = ads.TempCount;
  ads.Show_Ad(c.delay, "LS");
  // Real time alone does not bring the opportunity: game time stands while paused.
  run.GetWorld().GetTime().SetTimeScale(0);
  // The pending delay must not advance here: with the time scale at 0, the 2 s run would otherwise
  // already bring the 1 s and 0.1 s cases due.
  run.Game().RunFor(2.0);
  EXPECT_EQ(ads.TempCount, before);
  run.GetWorld().GetTime().SetTimeScale(1);
  if (c.counted) {
    // Brackets the due moment from both sides. For a 2.5 s delay this run ends at 2.4 s of game
    // time with nothing counted, and the 0.2 s run below ends at 2.6 s with one counted.
    run.Game().RunFor(c.delay - 0.1);
    EXPECT_EQ(ads.TempCount, before) << "counted too early";
  }
  // The delays that must not count get a full 2 s, so an opportunity that was merely late would
  // still show up in the count.
  run.Game().RunFor(c.counted ? 0.2 : 2.0);
  EXPECT_EQ(ads.TempCount, before + (c.counted ? 1 : 0));
  EXPECT_FALSE(AnyAdOnScreen());
}

// 0.1 s is the smallest delay that still counts; 0.05 s, zero and a negative delay lie below the
// limit and are dropped.
INSTANTIATE_TEST_SUITE_P(Delays, OpportunityDelayTest,
                         ::testing::Values(DelayCase{1.0f, true}, DelayCase{2.5f, true}, DelayCase{0.1f, true},
                                           DelayCase{0.0f, false}, DelayCase{0.05f, false},
                                           DelayCase{-1.0f, false}));

class MenuOpportunityTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(MenuOpportunityTest, OpeningTheMenuCountsOneOpportunityAfterTheMenuDelay) {
  const DelayCase& c = GetParam();
  ServiceRun run;
  run.Boot();
  ASSERT_EQ(run.Scene(), "FirstMenu");
  // The delay is a static of QfData, so it can be set ahead of the scene load and is in place when
  // the menu starts.
  QfData::AddDelay_ls = c.delay;
  run.GetWorld().Scenes().LoadScene("Menu");
  run.Game().Step(2);
  ASSERT_EQ(run.Scene(), "Menu");
  // The baseline is read after the scene change. With a 1 s delay the menu's opportunity is still
  // pending at this point, and the 1.2 s run below takes it in.
  const int before = run.Ads().TempCount;
  run.Game().RunFor(c.delay + 0.2);
  EXPECT_EQ(run.Ads().TempCount, before + (c.counted ? 1 : 0));
  EXPECT_FALSE(AnyAdOnScreen());
}

INSTANTIATE_TEST_SUITE_P(MenuDelays, MenuOpportunityTest,
                         ::testing::Values(DelayCase{1.0f, true}, DelayCase{0.0f, false}, DelayCase{0.05f, false}));

TEST(Opportunity, EachMomentsDelayIsLoggedOnceAndAgainOnlyWhenItChanges) {
  ServiceRun run;
  run.Boot();
  // Created after Boot so that the counts below concern the calls made in this test.
  LogCapture log;
  QfData& ads = run.Ads();
  const int before = ads.TempCount;
  // Three rounds of two calls plus the single call after the loop make the seven opportunities
  // expected at the end. Alternating LS and LC shows that the last logged delay is remembered per
  // moment: a call for one does not make the other log again.
  for (int i = 0; i < 3; ++i) {
    ads.Show_Ad(1.0f, "LS");
    ads.Show_Ad(1.0f, "LC");
  }
  ads.Show_Ad(2.0f, "LS");
  // Outlasts the longest delay, 2 s, so all seven opportunities have come due before the count is
  // read.
  run.Game().RunFor(3);
  const auto lines = log.Lines();
  // Compares whole lines, so the expected text must match the log line exactly, including how the
  // delay is printed.
  const auto count = [&](const std::string& text) { return std::count(lines.begin(), lines.end(), text); };
  EXPECT_EQ(count("Ad opportunity LS in 1 s"), 1);
  EXPECT_EQ(count("Ad opportunity LC in 1 s"), 1);
  EXPECT_EQ(count("Ad opportunity LS in 2 s"), 1);
  EXPECT_EQ(ads.TempCount, before + 7) << "every opportunity still counts";
}

TEST(Opportunity, TheRatingPopupShowsItsStarPageAtTheNamedOpportunityUnlessRated) {
  // Each pass boots its own game. The test relies on the opportunity count starting at zero,
  // because it checks for 3 at the end without taking a baseline.
  for (const bool rated : {false, true}) {
    SCOPED_TRACE(rated ? "rated before" : "never rated");
    ServiceRun run;
    run.Boot();
    auto& plain = run.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain();
    // Written after Boot, so the rated case passes only if the preference is looked up later than
    // the start of the game.
    if (rated) plain.SetString("rated", "true");
    QfData& ads = run.Ads();
    QfData::NeedRate = "yes";
    // Makes the second opportunity the one that brings the popup: the first CallMyAds below must
    // leave it hidden, the second must show it unless the player has rated.
    QfData::RateAtNum = 2;
    Entity* popup = ads.RateGameObj.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(ads.InsideRateObj.size(), 2u);
    ads.InsideRateObj[1]->SetActive(true);  // the popup was last left on its review page

    // CallMyAds takes effect at once, without a delay, which is why no game time runs between the
    // calls.
    ads.CallMyAds();
    EXPECT_FALSE(popup->ActiveSelf()) << "only the second opportunity brings it";
    ads.CallMyAds();
    EXPECT_EQ(popup->ActiveSelf(), !rated);
    if (!rated) {
      // Page 0 is the star page and page 1 the review page. Showing the popup has to switch both,
      // since the review page was left active above.
      EXPECT_TRUE(ads.InsideRateObj[0]->ActiveSelf());
      EXPECT_FALSE(ads.InsideRateObj[1]->ActiveSelf());
    }
    // Counting goes on past the opportunity that brought the popup, whether or not it was shown.
    ads.CallMyAds();
    EXPECT_EQ(ads.TempCount, 3);
  }
}

TEST(Opportunity, WithoutTheRemoteSwitchTheRatingPopupNeverComes) {
  ServiceRun run;
  run.Boot();
  QfData& ads = run.Ads();
  // NeedRate is a static that another test here sets to "yes", so the value after Boot is asserted
  // before anything is concluded from it.
  ASSERT_EQ(QfData::NeedRate, "no");
  for (int i = 0; i < 4; ++i) ads.CallMyAds();
  EXPECT_FALSE(ads.RateGameObj->ActiveSelf());
}

struct InterstitialCase {
  const char* name;
  SettingOverrides settings;
  bool loadB;            ///< the panel's "Load B" was pressed a while before
  const char* plays;     ///< the network whose interstitial shows, "" for none
  bool bReadyAfter;      ///< B has an interstitial ready once the video is over
};

void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class DeveloperPanelTest : public ::testing::TestWithParam<InterstitialCase> {};

// Presses the panel's buttons as a developer would. The setting overrides decide which networks
// have something to show, and the case says which one must end up playing.
TEST_P(DeveloperPanelTest, TheNetworkBButtonTriesBThenCsDefaultPlacementThenA) {
  const InterstitialCase& c = GetParam();
  ServiceRun run(c.settings);
  run.Boot();
  Entity* panel = run.GetWorld().Instantiate("Services/TestMyAds");
  ASSERT_NE(panel, nullptr);
  run.Game().Step();
  // The child is dereferenced without a check, so each name passed in has to exist in the panel.
  auto press = [&](const char* button) { run.Game().Tap(*Master::GetChildByName(panel, button)); };
  press("CallAd_intilize");
  press("networkB_intilize");
  press("networkC_intilize");
  if (c.loadB) press("networkB_load");
  // Gives the networks time to start and finish their loads before the interstitial is asked for.
  run.Game().RunFor(1.0);

  press("CallAd_networkB");
  EXPECT_EQ(NetworkShowingVideo(), c.plays);
  // Skipped when nothing should play: AdNetworkOf answers with network C for an empty name, so the
  // check would look at the wrong network.
  if (*c.plays) {
    // The chain has to use interstitial placements; a rewarded video at the right network would
    // still be wrong.
    EXPECT_NE(AdNetworkOf(c.plays)->Showing(), "rewarded");
  }
  // A miss at B asks B for the next interstitial.
  run.Game().RunFor(4.0);
  // B is ready afterwards only in the case where it was never loaded: the miss started a load that
  // now succeeds. After B's own interstitial has played it stays empty, and where its setting says
  // not ready the new request finds nothing.
  EXPECT_EQ(run.Ads().IsNetworkBInterstitialAvailable(), c.bReadyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Chain, DeveloperPanelTest,
    ::testing::Values(
        InterstitialCase{"B loaded: B", {}, true, "B", false},
        InterstitialCase{"B not loaded: C", {}, false, "C", true},
        InterstitialCase{"B and C empty: A", {{"ads.B.interstitial.ready", "false"}, {"ads.C.video.ready", "false"}},
                         true, "A", false},
        InterstitialCase{"nobody has one: nothing",
                         {{"ads.B.interstitial.ready", "false"},
                          {"ads.C.video.ready", "false"},
                          {"ads.A.interstitial.ready", "false"}},
                         true, "", false}),
    [](const auto& info) {
      // googletest allows only letters, digits and underscores in parameter names, so "B loaded:
      // B" becomes "B_loaded__B". The results must stay unique within the suite.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(DeveloperPanel, TheBannerShowsAtTheBottomUntilClosedAndTheRewardButtonsAskForTheirKind) {
  ServiceRun run;
  run.Boot();
  Entity* panel = run.GetWorld().Instantiate("Services/TestMyAds");
  run.Game().Step();
  auto press = [&](const char* button) { run.Game().Tap(*Master::GetChildByName(panel, button)); };
  press("CallAd_intilize");
  press("CallAd_Banner");
  run.Game().RunFor(1.0);
  SimulatedAdNetwork* a = AdNetworkOf("A");
  ASSERT_NE(a->Overlay(), nullptr);
  // A banner has an overlay but does not count as showing, which keeps it out of
  // NetworkShowingVideo.
  EXPECT_FALSE(a->IsShowing()) << "a banner is no video";
  press("Close_Banner");
  EXPECT_EQ(a->Overlay(), nullptr);

  // B is started only now, and no load button is pressed: its rewarded placement fills as part of
  // starting, so the reward button finds a video after a second.
  press("networkB_intilize");
  run.Game().RunFor(1.0);
  press("RewardHealth");
  EXPECT_EQ(run.Ads().RewardAdd, RewardAdCall::RewardType_enum::Health_reward);
  EXPECT_EQ(NetworkShowingVideo(), "B");
}

}  // namespace
}  // namespace lh::test
