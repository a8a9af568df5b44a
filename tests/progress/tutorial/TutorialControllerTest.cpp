// The tutorial controller on the kept controllers alone (no screen asks for anything): one
// tutorial at a time, a done flag kept for ever in the plain store, one step showing at a time, the
// finish by itself on game time, the arrows, and the overlay template the flow depends on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Master.h"
#include "data/StoredInt.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "progress/TutorialCalls.h"
#include "progress/TutorialController.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;
using Tutorials = TutorialController::TutorialsIndex;

// Runs the tutorial controller in a headless game that holds only the kept controllers, so the
// test itself makes each request a screen would make. A test starts a tutorial, moves its steps or
// lets time pass, then compares the controller's fields with what the overlay entities really show
// and with the flag in the plain store. One tutorial must be finished before the next can start.
// The last group checks the overlay template: the shipped one must have no problems, and edited
// copies must stop the controllers from being made.
constexpr const char* kKeptControllers = "Services/Kept Controllers";

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(data.Path()); }

  /// A run with only the controllers that live for the whole run, on the data folder `dataDir`.
  void Boot(const fs::path& dataDir) {
    // The old game must be destroyed before the new one is built on the same folder. The
    // assignment below alone would build the new one first, and two games would share the data for
    // a moment.
    game.reset();
    game = std::make_unique<HeadlessGame>(1, fs::path{}, dataDir);
    world().Instantiate(kKeptControllers);
    game->Step();
  }

  World& world() { return game->GetWorld(); }
  TutorialController& tutorial() { return *Master::Tutorial; }
  PrefStore& plain() { return GamePrefs(world()).Plain(); }

  /// Names of the tutorials and steps of the overlay that show now, "Tutorial_n" and "Tutorial_n/k".
  std::vector<std::string> Showing() {
    // Lists what is switched on in the overlay itself, not what the controller believes. The
    // number after the slash is the child's position, not its name: with the second child of
    // Tutorial_0 active the result is "Tutorial_0", "Tutorial_0/1". Steps of a hidden tutorial are
    // skipped, and without an overlay the list is empty.
    std::vector<std::string> shown;
    Entity* root = tutorial().tutorialRoot.Get();
    if (!root) return shown;
    for (const auto& t : root->FindChild("Tutorials")->Children()) {
      if (!t->ActiveSelf()) continue;
      shown.push_back(t->Name());
      for (size_t k = 0; k < t->ChildCount(); ++k)
        if (t->Child(k).ActiveSelf()) shown.push_back(t->Name() + "/" + std::to_string(k));
    }
    return shown;
  }

  /// The "Arrows" of step `step` of the running tutorial.
  Entity& Arrows(int step) {
    // Needs a running tutorial, as the steps are those of the current one; a step number out of
    // range throws.
    Entity* arrows = Master::GetChildByName(tutorial().steps.at(step).Get(), "Arrows");
    EXPECT_NE(arrows, nullptr);
    return *arrows;
  }

  // Declared before the game, so it is destroyed after it and the folder outlives the game that
  // uses it.
  TempFolder data;
  std::unique_ptr<HeadlessGame> game;
};

// Follows one tutorial from start to finish, with refused requests in between, then a second one.
// The order matters: the refusals are tested while tutorial 1 runs, and the refused restart only
// once its done flag is set.
TEST_F(TutorialTest, OneTutorialRunsAtATimeAndAFinishedOneNeverStartsAgain) {
  ASSERT_TRUE(Master::Tutorial);
  EXPECT_FALSE(tutorial().isDoingTutorial);
  EXPECT_EQ(tutorial().currentTutorialIndex, -1);
  EXPECT_FALSE(tutorial().tutorialRoot) << "the overlay is made on first use";

  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::ReloadUnit));
  EXPECT_TRUE(tutorial().isDoingTutorial);
  EXPECT_EQ(tutorial().currentTutorialIndex, 1);
  EXPECT_EQ(tutorial().currentStepIndex, 0);
  ASSERT_TRUE(tutorial().tutorialRoot);
  EXPECT_EQ(tutorial().tutorialRoot->Name(), "Tutorial Root");
  EXPECT_EQ(tutorial().tutorialRoot->Position(), Vec2{}) << "made at the origin";
  EXPECT_EQ(Showing(), (std::vector<std::string>{"Tutorial_1", "Tutorial_1/0"}));

  // Requests for another tutorial are dropped while this one runs, and answer false.
  EXPECT_FALSE(tutorial().CheckAndStartTutorial(Tutorials::UpgradeUnitInGameplay));
  EXPECT_FALSE(tutorial().CheckAndContinueNextStepTutorial(Tutorials::UpgradeUnitInGameplay, -1));
  EXPECT_FALSE(tutorial().CheckAndFinishTutorial(Tutorials::UpgradeUnitInGameplay));
  EXPECT_EQ(tutorial().currentTutorialIndex, 1);
  // A refused finish must not mark the other tutorial as done, or it could never be shown.
  EXPECT_FALSE(plain().HasKey("isTutorialDone_3"));

  // A handle of the test's own, since the controller may simply clear its field. This one goes
  // empty only if the entity itself is destroyed.
  const Handle<Entity> overlay = tutorial().tutorialRoot;
  EXPECT_TRUE(tutorial().CheckAndFinishTutorial(Tutorials::ReloadUnit));
  EXPECT_FALSE(tutorial().isDoingTutorial);
  EXPECT_EQ(tutorial().currentTutorialIndex, -1);
  EXPECT_EQ(tutorial().currentStepIndex, 0);
  EXPECT_FALSE(tutorial().currentTutorialGO);
  EXPECT_FALSE(tutorial().currentStepGO);
  EXPECT_FALSE(overlay) << "the overlay goes with the tutorial";
  EXPECT_EQ(plain().GetInt("isTutorialDone_1"), 1);
  EXPECT_TRUE(tutorial().IsTutorialDone(Tutorials::ReloadUnit));
  EXPECT_FALSE(tutorial().IsTutorialDone(Tutorials::UpgradeUnitInGameplay));

  EXPECT_FALSE(tutorial().CheckAndStartTutorial(Tutorials::ReloadUnit)) << "done is done";
  // -1 stands for whichever tutorial runs, so with none running there is nothing to finish and the
  // answer is false.
  EXPECT_FALSE(tutorial().CheckAndFinishTutorial(-1)) << "nothing runs";
  EXPECT_FALSE(tutorial().CheckAndContinueNextStepTutorial(Tutorials::ReloadUnit, -1));

  // The next tutorial gets a new overlay, showing only itself.
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::UpgradeStatsOfUnit));
  // A frame passes first, so that the search by name below sees the world after the old overlay
  // has been removed.
  game->Step();
  EXPECT_EQ(Showing(), (std::vector<std::string>{"Tutorial_4", "Tutorial_4/0"}));
  EXPECT_EQ(world().Find("Tutorial Root"), tutorial().tutorialRoot.Get()) << "one overlay, the old one is gone";
  EXPECT_TRUE(tutorial().CheckAndFinishTutorial(-1)) << "-1 finishes whichever runs";
  EXPECT_EQ(plain().GetInt("isTutorialDone_4"), 1);
}

TEST_F(TutorialTest, TheDoneFlagIsAPlainPreferenceThatOutlivesTheRun) {
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::GetFreeReward));
  ASSERT_TRUE(TutorialCalls::CheckAndFinishTutorial(TutorialCalls::GetFreeReward));
  // The flag must be in the plain store alone; the restart below reads it from there.
  EXPECT_FALSE(GamePrefs(world()).Protected().HasKey("isTutorialDone_5"));

  Boot(data.Path());  // the app is closed and opened again
  EXPECT_EQ(plain().GetInt("isTutorialDone_5"), 1);
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::GetFreeReward));
  EXPECT_FALSE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::GetFreeReward));
  // The flag belongs to one tutorial: another one is still open after the restart and can start.
  EXPECT_FALSE(TutorialCalls::IsTutorialDone(TutorialCalls::BuildUnitInGameplay));
  EXPECT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::BuildUnitInGameplay));
}

// ---- Steps ----

struct StepMove {
  // Continue names the tutorial that runs; ContinueOther names a different one and must be
  // refused.
  enum Kind { Next, Previous, Continue, ContinueOther } kind;
  // -1 means the neighbouring step in the direction of the move; other numbers name the step
  // itself.
  int step;
};

struct StepCase {
  const char* what;
  std::vector<StepMove> moves;
  int expected;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class TutorialStepTest : public TutorialTest, public ::testing::WithParamInterface<StepCase> {};

// Starts at step 0, plays the moves in order and compares three views of the result: the index,
// the current step's entity and the overlay. The exact list also fails if a step that was left
// still shows.
TEST_P(TutorialStepTest, ExactlyTheStepAskedForShows) {
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::BuildUnitInGameplay));
  for (const StepMove& move : GetParam().moves) {
    switch (move.kind) {
      case StepMove::Next: tutorial().GoToNextStep(move.step); break;
      case StepMove::Previous: tutorial().GoToPreviousStep(move.step); break;
      case StepMove::Continue:
        EXPECT_TRUE(tutorial().CheckAndContinueNextStepTutorial(Tutorials::BuildUnitInGameplay, move.step));
        break;
      case StepMove::ContinueOther:
        EXPECT_FALSE(tutorial().CheckAndContinueNextStepTutorial(Tutorials::GetFreeReward, move.step));
        break;
    }
  }
  const int expected = GetParam().expected;
  EXPECT_EQ(tutorial().currentStepIndex, expected);
  EXPECT_EQ(tutorial().currentStepGO.Get(), tutorial().steps.at(expected).Get());
  EXPECT_EQ(Showing(), (std::vector<std::string>{"Tutorial_0", "Tutorial_0/" + std::to_string(expected)}));
}

// The build-unit tutorial has steps 0 to 4. Two moves with -1 go from 0 to 1 to 2; one more after
// step 4 would be 5 and stays at 4, and one back from 0 stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Moves, TutorialStepTest,
    ::testing::Values(
        StepCase{"next of -1 is the one after", {{StepMove::Next, -1}, {StepMove::Next, -1}}, 2},
        StepCase{"a numbered step is shown as it is", {{StepMove::Next, 3}}, 3},
        StepCase{"previous of -1 is the one before", {{StepMove::Next, 3}, {StepMove::Previous, -1}}, 2},
        StepCase{"back to a numbered step", {{StepMove::Next, 4}, {StepMove::Previous, 2}}, 2},
        StepCase{"the running tutorial may be continued", {{StepMove::Next, 1}, {StepMove::Continue, -1}}, 2},
        StepCase{"continuing another tutorial changes nothing", {{StepMove::Next, 1}, {StepMove::ContinueOther, 3}}, 1},
        StepCase{"past the last step it stays on the last", {{StepMove::Next, 4}, {StepMove::Next, -1}}, 4},
        StepCase{"before the first step it stays on the first", {{StepMove::Previous, -1}}, 0}));

TEST_F(TutorialTest, StepMovesWithoutARunningTutorialDoNothing) {
  tutorial().GoToNextStep(3);
  tutorial().GoToPreviousStep(-1);
  EXPECT_EQ(tutorial().currentStepIndex, 0);
  // The moves must not create an overlay as a side effect.
  EXPECT_FALSE(tutorial().tutorialRoot);
}

// ---- Finishing by itself ----

TEST_F(TutorialTest, AnAutoFinishCountsGameTimeFromTheStart) {
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::ViewZombieInfo, {}, true, 10));
  game->RunFor(4);
  // The 20 s that follow are not counted. Game time is 4 s before the pause and 5.8 s after it,
  // 9.8 s in all and still short of 10; the last 0.4 s makes 10.2 s and ends the tutorial.
  world().GetTime().SetTimeScale(0);
  game->RunFor(20);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo)) << "a paused game stops the wait";
  world().GetTime().SetTimeScale(1);
  game->RunFor(5.8);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo));
  game->RunFor(0.4);
  EXPECT_FALSE(tutorial().isDoingTutorial);
  EXPECT_TRUE(tutorial().IsTutorialDone(Tutorials::ViewZombieInfo));
}

// The first tutorial would end by itself at 5 s but is finished after 1 s. Running 6 s more takes
// the clock to 7 s, past the old end, so a wait left over from it would finish the second tutorial
// by mistake.
TEST_F(TutorialTest, APendingAutoFinishLeavesTheNextTutorialAlone) {
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::UpgradeUnitInGameplay, {0.3f, 0.1f}, true, 5));
  game->RunFor(1);
  ASSERT_TRUE(tutorial().CheckAndFinishTutorial(Tutorials::UpgradeUnitInGameplay));  // the upgrade was bought
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::ReloadUnit));
  game->RunFor(6);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ReloadUnit));
}

// Here the last two arguments, false and -1, ask for no finish by itself, so 30 s change nothing.
TEST_F(TutorialTest, WithoutAutoFinishATutorialWaitsForItsFinish) {
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::ReloadUnit, {0.2f, 0.2f}, false, -1));
  game->RunFor(30);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ReloadUnit));
}

// ---- Arrows ----

TEST_F(TutorialTest, TheFirstStepsArrowsGoWhereTheCallerPoints) {
  const Vec2 belowUnit{-1.0f, -0.4f};
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::ReloadUnit, belowUnit, false, -1));
  EXPECT_LT(Distance(Arrows(0).Position(), belowUnit), 1e-5f);
  // Has to come first, because the next start would be refused while this tutorial runs.
  ASSERT_TRUE(tutorial().CheckAndFinishTutorial(-1));

  // The zero vector leaves them where the overlay puts them: over the new-enemy button.
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::ViewZombieInfo, {}, true, 10));
  // The overlay's own place in world units, 585/360 = 1.625 across and 165/360, about 0.458, up.
  EXPECT_LT(Distance(Arrows(0).Position(), Vec2{585.0f / 360, 165.0f / 360}), 1e-4f);
}

// Samples the arrow's position at chosen moments of a glide that lasts 0.8 s, first left to run
// out, then cut short by a change of step.
TEST_F(TutorialTest, TheDragStepGlidesItsArrowToTheBuildPositionAndBack) {
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::BuildUnitInGameplay));
  tutorial().GoToNextStep(3);
  Entity& arrows = Arrows(3);
  const Vec2 from = arrows.Position();
  const Vec2 to = Master::GetChildByName(tutorial().steps[3].Get(), "ToUnitBuildPos")->Position();
  const float way = Distance(from, to);
  // If both ends were nearly the same place, the checks against 0.3 of the way would prove
  // nothing.
  ASSERT_GT(way, 0.1f);

  // After 0.4 s the arrow must be more than 0.3 of the way from both ends. This leaves room for a
  // glide that is not at an even speed.
  game->RunFor(0.4);
  EXPECT_GT(Distance(arrows.Position(), from), 0.3f * way) << "on its way";
  EXPECT_GT(Distance(arrows.Position(), to), 0.3f * way);
  // Now 0.9 s after the step was shown, just past the end of the glide.
  game->RunFor(0.5);
  EXPECT_LT(Distance(arrows.Position(), from), 1e-5f) << "back where it was after 0.8 s";
  game->RunFor(1);
  EXPECT_LT(Distance(arrows.Position(), from), 1e-5f) << "one glide per showing";

  // Leaving the step halfway puts the arrow back; showing it again glides again.
  tutorial().GoToPreviousStep(2);
  tutorial().GoToNextStep(3);
  // Stops 0.3 s into the second glide, with the arrow away from its place. The check after the
  // move to step 4 comes before any further frame, so the controller must put the arrow back
  // within that call.
  game->RunFor(0.3);
  tutorial().GoToNextStep(4);
  EXPECT_LT(Distance(arrows.Position(), from), 1e-5f);
  // Brings the time to 0.6 s, when the glide would still be moving the arrow had it not been
  // stopped.
  game->RunFor(0.3);
  EXPECT_LT(Distance(arrows.Position(), from), 1e-5f) << "the glide stopped with its step";
}

TEST_F(TutorialTest, OtherStepsDoNotGlide) {
  ASSERT_TRUE(tutorial().CheckAndStartTutorial(Tutorials::BuildUnitInGameplay));
  tutorial().GoToNextStep(4);
  const Vec2 from = Arrows(4).Position();
  game->RunFor(0.4);
  EXPECT_LT(Distance(Arrows(4).Position(), from), 1e-5f);
}

// ---- The overlay template ----

TEST_F(TutorialTest, TheShippedOverlayHoldsEveryStepTheFlowShows) {
  const Template* overlay = Master::GetTemplateByPath("Tutorials/Tutorial Root");
  ASSERT_NE(overlay, nullptr);
  // Each problem is a failure of its own, so one run lists all of them instead of stopping at the
  // first.
  for (const DataError& problem : TutorialController::CheckTemplate(*overlay)) ADD_FAILURE() << problem.what();
}

struct BrokenOverlayCase {
  const char* what;
  std::string find;
  // Takes the place of the first match only; empty to delete it. The result must still be
  // well-formed XML, so that the controller's own check is what refuses it.
  std::string replace;
  std::string problem;  ///< a part of the problem reported
};

void PrintTo(const BrokenOverlayCase& c, std::ostream* os) { *os << c.what; }

class BrokenOverlayTest : public ::testing::TestWithParam<BrokenOverlayCase> {};

TEST_P(BrokenOverlayTest, TheGameDoesNotStartWithIt) {
  // The shipped resources with the overlay edited; pictures, sounds and fonts are linked.
  TempFolder resources;
  // The templates have to be real copies: writing through a link would change the shipped overlay.
  // The large folders are only read, so links to them will do.
  for (const auto& entry : fs::directory_iterator(ResourceFolder())) {
    const fs::path name = entry.path().filename();
    if (name == "Textures" || name == "Audios" || name == "Fonts")
      fs::create_directory_symlink(entry.path(), resources.Path() / name);
    else
      fs::copy(entry.path(), resources.Path() / name, fs::copy_options::recursive);
  }
  const fs::path file = resources.Path() / "Templates" / "Tutorials" / "Tutorial Root.xml";
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  std::string xml = text.str();
  const size_t at = xml.find(GetParam().find);
  // Without this a changed template would leave the edit undone, and the test would run on an
  // intact overlay.
  ASSERT_NE(at, std::string::npos) << "the shipped overlay changed: " << GetParam().find;
  xml.replace(at, GetParam().find.size(), GetParam().replace);
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before the game starts.
  std::ofstream(file, std::ios::trunc) << xml;

  // Outside the try block on purpose of the check: the edited resources must still load, and the
  // refusal must come when the controllers are made.
  HeadlessGame game(1, resources.Path());
  try {
    game.GetWorld().Instantiate(kKeptControllers);
    ADD_FAILURE() << "the controller accepted the overlay";
  } catch (const DataError& e) {
    // The message must name the edited part and the error its file, so a refusal for some other
    // reason does not pass.
    EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    EXPECT_NE(e.File().find("Tutorial Root"), std::string::npos) << e.File();
  }
}

// Each edit keeps the tags balanced. The last one closes the build-unit tutorial early and opens
// "Elsewhere" around step 4, whose end is the tutorial's old closing tag; steps 0 to 3 remain,
// hence "has 4 steps". The renamed tutorial keeps their number the same, so only a check by name
// finds it.
INSTANTIATE_TEST_SUITE_P(
    Edits, BrokenOverlayTest,
    ::testing::Values(
        BrokenOverlayCase{"no glide target", R"(<Entity name="ToUnitBuildPos" position="-460 -16"/>)", "",
                          "ToUnitBuildPos"},
        BrokenOverlayCase{"a tutorial missing", R"(name="Tutorial_5")", R"(name="Tutorial_9")", "Tutorial_5"},
        BrokenOverlayCase{"the build-unit steps end at 3", R"(<Entity name="Step_4_Drop">)",
                          R"(</Entity><Entity name="Elsewhere"><Entity name="Step_4_Drop">)", "has 4 steps"}));

}  // namespace
}  // namespace lh::test
