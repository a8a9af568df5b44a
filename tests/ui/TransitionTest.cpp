// The door curtain: a full run on real time over a stopped game, and a scene change behind it.

#include <gtest/gtest.h>

#include <cmath>

#include "core/AudioController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "tests/ui/UiScreenFixture.h"
#include "ui/Transition.h"

namespace lh::test {
namespace {

// True when a one-shot effect with that clip name is playing now. The clip pointer is tested
// first, so an entry without a clip is passed over.
bool Playing(const char* sound) {
  auto* output = Master::Audio->audioSource_OneShot.Get();
  for (const auto& playing : output->PlayingEffects()) {
    if (playing.clip && playing.clip->name == sound) return true;
  }
  return false;
}

// Samples the curtain inside its two callbacks, at the half point and at the end, because by the
// time a `RunFor` returns the doors may have moved on or the curtain may be gone.
TEST_F(UiScreenTest, TheCurtainClosesWaitsAndOpensOnRealTimeWhileTheGameIsStopped) {
  // With the time scale at 0 no scaled time passes, so a curtain driven by game time would never
  // reach either callback.
  world().GetTime().SetTimeScale(0);
  // `at` stays -1 until `look` fills the record, so a negative value means that callback has not
  // run yet.
  struct Seen {
    double at = -1;
    float left = 0, right = 0, logo = 0;
    bool label = false;
  } half, done;
  Transition* curtain = nullptr;
  // Captures `curtain` by reference while it is still null. It must be assigned before a callback
  // fires, which holds because the game is not stepped until later.
  auto look = [&](Seen& s) {
    s.at = world().GetTime().RealTimeSinceStartup();
    s.left = curtain->leftDoor->Position().x;
    s.right = curtain->rightDoor->Position().x;
    s.logo = curtain->logo->GetComponent<Widget>()->color.a;
    s.label = curtain->loadingLabel->ActiveSelf();
  };
  const double start = world().GetTime().RealTimeSinceStartup();
  ui().Transition([&] { look(half); }, [&] { look(done); }, 0.6f, 0.2f);
  curtain = Transition::Running();
  ASSERT_NE(curtain, nullptr);
  // Turns false once the curtain is destroyed. The raw pointer cannot tell, so it is not used
  // after the run.
  Handle<Transition> alive(curtain);
  const float leftStart = curtain->leftDoor->Position().x;
  const float rightStart = curtain->rightDoor->Position().x;
  EXPECT_LT(leftStart, 0);
  EXPECT_FLOAT_EQ(rightStart, -leftStart) << "the doors sit symmetrically about the middle";
  EXPECT_FALSE(curtain->loadingLabel->ActiveSelf());
  EXPECT_EQ(curtain->logo->GetComponent<Widget>()->color.a, 0);
  game.Step(2);
  EXPECT_TRUE(Playing("snd_transition"));

  // Ends between the two callbacks: the doors are shut at 0.6 s, and the end comes no sooner than
  // 0.6 + 0.2 + 0.6 = 1.4 s.
  game.RunFor(0.7);
  ASSERT_GE(half.at, start + 0.6 - 1e-6) << "the doors take their time to close";
  EXPECT_FLOAT_EQ(half.left, 0);
  EXPECT_FLOAT_EQ(half.right, 0);
  EXPECT_NEAR(half.logo, 1, 0.05f);
  EXPECT_TRUE(half.label);
  EXPECT_FALSE(Playing("snd_transition")) << "the closing sound is cut at the half point";
  EXPECT_LT(done.at, 0);

  game.RunFor(1.0);
  ASSERT_GE(done.at, half.at + 0.2 + 0.6 - 1e-6) << "closed for the delay, then opening";
  EXPECT_FLOAT_EQ(done.left, leftStart);
  EXPECT_FLOAT_EQ(done.right, rightStart);
  EXPECT_NEAR(done.logo, 0, 1e-6f);
  EXPECT_FALSE(done.label);
  EXPECT_FALSE(alive) << "the curtain removes itself";
  EXPECT_EQ(Transition::Running(), nullptr);
}

// The parameter tells whether reduced motion is on.
class CurtainLengthTest : public UiScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CurtainLengthTest, ReducedMotionHalvesTheCurtainsTimes) {
  const bool reduced = GetParam();
  PlayerOptions::SetSwitch(world(), PlayerOptions::kReducedMotionKey, reduced);
  double half = -1, done = -1;
  const double start = world().GetTime().RealTimeSinceStartup();
  ui().Transition([&] { half = world().GetTime().RealTimeSinceStartup(); },
                  [&] { done = world().GetTime().RealTimeSinceStartup(); }, 0.6f, 0.2f);
  // Longer than the full 1.4 s run, so both callbacks are due with or without reduced motion.
  game.RunFor(2);
  ASSERT_GE(done, 0) << "the curtain never opened";
  const double share = reduced ? UIController::kReducedMotionShare : 1;
  // The slack is counted in sixtieths of a second. It is wider for the end, which lies behind
  // three timed phases rather than one.
  EXPECT_NEAR(half - start, 0.6 * share, 2.5 / 60);
  EXPECT_NEAR(done - start, (0.6 + 0.2 + 0.6) * share, 4.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(Ui, CurtainLengthTest, ::testing::Bool());

TEST_F(UiScreenTest, TheCurtainCoversASceneChangeAndTheNewSceneMayTakeItsEnding) {
  int callersEnding = 0, scenesEnding = 0;
  std::string sceneAtHalf;
  // The scene is loaded from the half-point callback, when the doors are shut, and the ending
  // passed here is the one that gets replaced below.
  ui().Transition(
      [&] {
        sceneAtHalf = world().Scenes().CurrentScene();
        world().Scenes().LoadScene("Menu");
      },
      [&] { ++callersEnding; }, 0.6f, 0.2f);
  Handle<Transition> curtain(Transition::Running());
  game.RunFor(0.7);
  EXPECT_EQ(sceneAtHalf, "FirstMenu");
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu");
  ASSERT_TRUE(curtain) << "it survives the scene it covers";
  EXPECT_FLOAT_EQ(curtain->leftDoor->Position().x, 0) << "still closed over the new scene";
  // Set after the half point and before the end, this takes the place of the caller's ending, so
  // just one of the two counters may rise.
  Transition::Running()->tempOnComplete = [&] { ++scenesEnding; };
  game.RunFor(1.0);
  EXPECT_EQ(scenesEnding, 1);
  EXPECT_EQ(callersEnding, 0) << "the new scene's action runs instead";
  EXPECT_FALSE(curtain);
}

}  // namespace
}  // namespace lh::test
