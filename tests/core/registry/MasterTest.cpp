// The registry and its shared helpers, on the headless game with the real resources.

#include <gtest/gtest.h>

#include "core/Master.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "progress/StatsController.h"
#include "services/ads/QfData.h"
#include "services/rating/RateManager.h"
#include "tests/support/HeadlessGame.h"
#include "ui/dialogs/FreeRewardDialog.h"
#include "ui/dialogs/RatingDialog.h"

namespace lh::test {
namespace {

// Checks the shared registry and its helpers: compound growth, slots tied to a running world,
// lookups, delayed actions, frame animations and the rhythm of the rating dialog. The growth cases
// call a static helper and need no game. The others run a headless game on "FirstMenu", whose
// start fills the registry's slots. Delayed actions are tested by running the game for a set time
// with the time scale at 0 or 1, which tells game time from real time.
struct GrowthCase {
  float value;
  int times;
  float percent;
  float expected;
};

class IncreaseValuesTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(IncreaseValuesTest, CompoundsThenRoundsToOneDecimalTiesToEven) {
  const auto& c = GetParam();
  EXPECT_EQ(Master::IncreaseValues(c.value, c.times, c.percent), c.expected);
}

// 100 grown three times by 10 percent is 133.1. Ties go to the even tenth, so 0.25 gives 0.2 while
// 0.75 gives 0.8. A count of 0 or below grows nothing and only rounds, as the row with -3 shows.
INSTANTIATE_TEST_SUITE_P(Master, IncreaseValuesTest,
                         ::testing::Values(GrowthCase{100, 3, 10, 133.1f}, GrowthCase{100, 1, 5, 105.0f},
                                           GrowthCase{0.25f, 0, 7, 0.2f}, GrowthCase{0.75f, 0, 7, 0.8f},
                                           GrowthCase{0.25f, -3, 50, 0.2f}, GrowthCase{0.35f, 0, 0, 0.4f},
                                           GrowthCase{10, 10, 3.5f, 14.1f}, GrowthCase{5, 0, 3.5f, 5.0f}));

class MasterTest : public ::testing::Test {
 protected:
  MasterTest() { game.Start("FirstMenu"); }
  World& world() { return game.GetWorld(); }
  HeadlessGame game;
};

// The registry's slots and values belong to the world: a game leaves nothing behind for the next one,
// and with no world running they read empty and take no writes.
TEST(Registry, EachGameStartsEmptyAndNothingOutlivesItsWorld) {
  {
    HeadlessGame game;
    game.Start("FirstMenu");
    ASSERT_TRUE(Master::instance);
    ASSERT_TRUE(Master::Stats);
    // These values all differ from the defaults checked further down, so anything carried over to
    // the next game would show.
    Master::isGameStart = true;
    Master::defaultPanelMenu = 3;
    FreeRewardDialog::GemValReward = 7;
    RateManager::RateCountt = 4;
    QfData::NeedRate = "yes";
    EXPECT_TRUE(Master::isGameStart);
    EXPECT_EQ(FreeRewardDialog::GemValReward, 7);
  }
  EXPECT_FALSE(Master::instance) << "no world runs";
  EXPECT_FALSE(Master::Stats);
  EXPECT_FALSE(Master::isGameStart);
  Master::isGameStart = true;
  EXPECT_FALSE(Master::isGameStart) << "a write with no world goes nowhere";
  // Created but not yet started, so the slots are still empty; the write made just before, with no
  // world, must not turn up here either.
  HeadlessGame next;
  EXPECT_FALSE(Master::instance);
  EXPECT_FALSE(Master::isGameStart);
  EXPECT_EQ(Master::defaultPanelMenu, 0);
  EXPECT_EQ(FreeRewardDialog::GemValReward, 0);
  EXPECT_EQ(RateManager::RateCountt, 0);
  EXPECT_EQ(QfData::NeedRate, "no") << "the title data's values start from their defaults";
  next.Start("FirstMenu");
  EXPECT_TRUE(Master::instance);
}

TEST_F(MasterTest, ChildLookupStartsWithTheParentAndSeesInactiveEntities) {
  Entity& root = world().CreateEntity("root");
  Entity& a = world().CreateEntity("a", &root);
  Entity& hidden = world().CreateEntity("hidden", &a);
  // Switching off "a" makes "hidden" inactive through its parent, so finding it means the search
  // goes down into inactive branches.
  a.SetActive(false);
  EXPECT_EQ(Master::GetChildByName(&root, "root"), &root);
  EXPECT_EQ(Master::GetChildByName(&root, "hidden"), &hidden);
  EXPECT_EQ(Master::GetChildByName(&root, "Hidden"), nullptr) << "names compare exactly";
  EXPECT_EQ(Master::GetChildByName(nullptr, "root"), nullptr);
}

TEST_F(MasterTest, FirstRegistryWinsAndKeepsItsSettingsAcrossScenes) {
  Master* first = Master::instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->platform, Master::Platform::Android);
  EXPECT_EQ(first->linkInMarket, first->linkGooglePlay);
  EXPECT_FALSE(first->linkGooglePlay.empty()) << "store links come from the build settings";
  // A marker value: if the next scene's registry took over, this would be lost.
  first->timesLevelCompleteToShowRatingDialog = 9;
  int fired = 0;
  Master::WaitAndDo(0.5f, [&] { ++fired; }, nullptr, false);  // falls back to the registry entity
  world().Scenes().LoadScene("Menu");
  // Long enough for both the scene change and the 0.5 s wait that was started before it.
  game.RunFor(1.0);
  EXPECT_EQ(Master::instance.Get(), first) << "the newcomer of the next scene left";
  EXPECT_EQ(first->timesLevelCompleteToShowRatingDialog, 9);
  EXPECT_EQ(fired, 1) << "the registry's routines survive the scene change";
  // The newcomer has to be gone from the world, not just left out of the slot.
  EXPECT_EQ(world().FindComponents<Master>().size(), 1u);
}

TEST_F(MasterTest, WaitAndDoFollowsItsClockAndOwner) {
  Entity& owner = world().CreateEntity("owner");
  int scaled = 0, unscaled = 0, orphan = 0;
  // With game time stopped, only the action started with true as its last argument can run; the
  // others wait for the scale to return to 1.
  world().GetTime().SetTimeScale(0);
  Master::WaitAndDo(0.2f, [&] { ++scaled; }, &owner, false);
  Master::WaitAndDo(0.2f, [&] { ++unscaled; }, &owner, true);
  Entity& doomed = world().CreateEntity("doomed");
  Master::WaitAndDo(0.2f, [&] { ++orphan; }, &doomed, false);
  // Destroyed while its action is pending. That action also counts game time, so only the second
  // run, at scale 1, really tests that it was dropped.
  world().Destroy(doomed);
  EXPECT_EQ(unscaled, 0) << "never inside the call";
  game.RunFor(1.0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  world().GetTime().SetTimeScale(1);
  game.RunFor(1.0);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(orphan, 0) << "a destroyed owner's action dies with it";
}

TEST_F(MasterTest, WaitForRealSecondsCountsFromItsFirstStep) {
  Entity& owner = world().CreateEntity("owner");
  bool done = false;
  // The flag comes in as a parameter because a coroutine keeps its parameters in its own frame,
  // while captures stay in the lambda object and need that object to outlive the wait.
  auto waiter = [](bool& flag) -> Routine {
    co_await Master::WaitForRealSeconds(0.5f);
    flag = true;
  };
  world().GetTime().SetTimeScale(0);
  world().GetScheduler().Start(&owner, waiter(done));
  // 0.45 s falls short of the 0.5 s wait and the next 0.1 s passes it, all with game time stopped.
  game.RunFor(0.45);
  EXPECT_FALSE(done);
  game.RunFor(0.1);
  EXPECT_TRUE(done);
}

TEST_F(MasterTest, PlayAnimationCancelsTheOwnersOtherActions) {
  Entity& owner = world().CreateEntity("owner");
  auto& renderer = owner.AddComponent<SpriteRenderer>();
  // Starts as true and turns false only if the earlier action fires, which at 0.1 s would be well
  // inside the 0.5 s run.
  bool cancelled = true;
  Master::WaitAndDo(0.1f, [&] { cancelled = false; }, &owner, false);
  bool complete = false;
  // Starting an animation stops what its owner had pending, so an action that must survive needs a
  // different owner.
  Master::PlayAnimation(&renderer, "Textures/Missing/Frames", 0, 3, 0.05f, false, [&] { complete = true; }, &owner);
  game.RunFor(0.5);
  EXPECT_TRUE(cancelled) << "the earlier action of the owner was stopped";
  EXPECT_TRUE(complete) << "an empty frame folder completes at once";
}

TEST_F(MasterTest, TemplateLookupsBuildTheirPaths) {
  EXPECT_NE(Master::GetTemplateByPath("Services/Kept Controllers"), nullptr);
  // An id with no template gives null, so callers have to check the result before using it.
  EXPECT_EQ(Master::GetUnitTemplateByID("99"), nullptr);
  EXPECT_EQ(Master::GetEnemyTemplateByID("99"), nullptr);
  EXPECT_EQ(Master::GetSkillTemplateByID("99"), nullptr);
}

// `every` is the interval in completed levels, and `clicked` says the player has already answered.
// `actionRunsAtOnce` is true where no dialog is due.
struct RatingCase {
  int every;
  int completed;
  bool clicked;
  bool actionRunsAtOnce;
};

class RatingCadenceTest : public MasterTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingCadenceTest, OpensOnEveryNthCompletedLevelUnlessAnswered) {
  const auto& c = GetParam();
  Master* master = Master::instance.Get();
  StatsController* stats = Master::Stats.Get();
  ASSERT_TRUE(master && stats);
  master->timesLevelCompleteToShowRatingDialog = c.every;
  stats->SetTimesLevelComplete(c.completed);
  stats->isClickedRating = c.clicked;
  bool ran = false;
  // The action shows the decision: it runs inside this call when no dialog is due, and is held
  // back when the dialog opens.
  RatingDialog::ShowIfDue([&] { ran = true; });
  EXPECT_EQ(ran, c.actionRunsAtOnce);
}

// With an interval of 5 the dialog opens at 5, 10 and 15 but not at 4 or 6. An earlier answer
// suppresses it even at 10, and an interval of 0 means no dialog at all.
INSTANTIATE_TEST_SUITE_P(Master, RatingCadenceTest,
                         ::testing::Values(RatingCase{5, 5, false, false}, RatingCase{5, 10, false, false},
                                           RatingCase{5, 15, false, false}, RatingCase{5, 4, false, true},
                                           RatingCase{5, 6, false, true}, RatingCase{5, 10, true, true},
                                           RatingCase{0, 10, false, true}));

}  // namespace
}  // namespace lh::test
