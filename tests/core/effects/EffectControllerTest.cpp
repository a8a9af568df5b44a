// The effects service on the headless game: fills of UI pictures, camera shakes, effect entities
// and particles kept moving over a frozen game.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "core/EffectController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextureWidget.h"
#include "tests/support/HeadlessGame.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

// Drives the effects service in a headless game and reads the results from the widgets, cameras
// and entities it changes. Starting "FirstMenu" brings the service along, and the fixture takes it
// from Master::Effect; the pointer is good only while the game lives. Tests then step frames of
// 1/60 s, so a duration turns into a frame count: 0.3 s is 18 frames at normal speed. Setting the
// time scale to 0 freezes the game, and this separates what follows game time, such as fills, from
// what goes on regardless, such as shakes and particles.
class EffectTest : public ::testing::Test {
 protected:
  EffectTest() {
    game.Start("FirstMenu");
    effects = Master::Effect.Get();  // the kept-alive controllers of every scene carry it
  }
  World& world() { return game.GetWorld(); }
  /// A radial overlay under the UI root, as a card's cool-down.
  TextureWidget& Overlay() {
    Entity& e = world().CreateEntity("Overlay", world().Find("UI Root"));
    auto& overlay = e.AddComponent<TextureWidget>();
    overlay.fillMethod = 3;
    return overlay;
  }
  Entity& DialogCamera() { return UIController::Dialog::camera->GetEntity(); }

  HeadlessGame game;
  EffectController* effects = nullptr;
};

TEST_F(EffectTest, TheFirstServiceIsPublishedAndLaterOnesLeave) {
  ASSERT_NE(effects, nullptr);
  Entity& second = world().CreateEntity("More Effects");
  // The newcomer is gone after the next frame, so it is watched through a handle, which then reads
  // false; the plain reference must not be used any more.
  Handle<Entity> later(&second);
  second.AddComponent<EffectController>();
  game.Step();
  EXPECT_FALSE(later) << "the newcomer destroyed its own entity";
  EXPECT_EQ(Master::Effect.Get(), effects);
  EXPECT_TRUE(effects->GetEntity().Root().IsKeptOnSceneLoad()) << "it survives scene loads";
}

// One fill and its expected course. `steps` counts the visible changes of the amount, and `final`
// is where it comes to rest, which is not `end` for a fall that stops short of 0.
struct FillCase {
  const char* name;
  float time;
  float start;
  float end;
  int steps;
  float final;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public EffectTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, StepsEvery2HundredthsOfGameTimeThenCompletesOnce) {
  const auto& c = GetParam();
  TextureWidget& overlay = Overlay();
  int completed = 0;
  effects->Fill(&overlay, c.time, c.start, c.end, [&] { ++completed; });
  EXPECT_FLOAT_EQ(overlay.FillAmount(), c.start) << "set at once";
  // The divisor is half the given time: 3 s gives 0.02 / 1.5 = 0.0133 a step, so a full sweep
  // takes 75 steps.
  const float stepAmount = 0.02f / (c.time * 0.5f);
  int steps = 0;
  float last = overlay.FillAmount();
  // Four frames for each expected step plus 20 to spare, 320 frames for 75 steps, so a fill that
  // does not complete fails the test and does not hang it.
  for (int frame = 0; frame < 4 * c.steps + 20 && completed == 0; ++frame) {
    game.Step();
    // A frame of 1/60 s is shorter than the 0.02 s step, so some frames pass without a change and
    // are not counted.
    if (overlay.FillAmount() == last) continue;
    ++steps;
    // The step that completes the fill may be shorter, so it is counted but not measured. At 0.5 s
    // a step is 0.08: twelve steps lead from 1 down to 0.04, and the thirteenth covers only that
    // rest.
    if (completed == 0) {
      EXPECT_NEAR(std::fabs(overlay.FillAmount() - last), stepAmount, 1e-4f) << "step " << steps;
    }
    last = overlay.FillAmount();
  }
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(steps, c.steps);
  EXPECT_NEAR(overlay.FillAmount(), c.final, 1e-5f);
  // Another second shows that the callback does not fire again and the amount stays put.
  game.RunFor(1);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(overlay.FillAmount(), c.final, 1e-5f);
}

// A rising fill stops at its end: from 0.2 to 0.6 at 0.02 a step makes 20 steps. A falling one
// ignores an end above 0: from 1 towards 0.5 at 0.04 a step it takes 25 steps, down to 0.
INSTANTIATE_TEST_SUITE_P(
    Effects, FillTest,
    ::testing::Values(FillCase{"card_cool_down_of_3_s", 3, 1, 0, 75, 0}, FillCase{"rising_in_1_s", 1, 0, 1, 25, 1},
                      FillCase{"half_a_step_left_over", 0.5f, 1, 0, 13, 0},
                      FillCase{"rising_part_of_the_way", 2, 0.2f, 0.6f, 20, 0.6f},
                      FillCase{"falling_runs_on_to_empty", 1, 1, 0.5f, 25, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, AFillWhosePictureIsDestroyedNeverCompletes) {
  TextureWidget& overlay = Overlay();
  int completed = 0;
  effects->Fill(&overlay, 1, 1, 0, [&] { ++completed; });
  game.RunFor(0.3);
  EXPECT_LT(overlay.FillAmount(), 1);
  // Destroyed halfway, while the fill still has steps to make; `overlay` must not be touched after
  // this. The two seconds that follow are more than the fill needed.
  world().Destroy(overlay.GetEntity());
  game.RunFor(2);
  EXPECT_EQ(completed, 0);
}

TEST_F(EffectTest, FillsWaitWhileTheGameIsFrozen) {
  TextureWidget& overlay = Overlay();
  effects->Fill(&overlay, 1, 1, 0, nullptr);
  world().GetTime().SetTimeScale(0);
  game.RunFor(1);
  EXPECT_FLOAT_EQ(overlay.FillAmount(), 1);
}

// `target` is the number ShakeCamera uses to choose its cameras; 9 matches none of them.
struct ShakeCase {
  const char* name;
  int target;
  bool dialogCameraMoves;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class ShakeTargetTest : public EffectTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTargetTest, MovesOnlyTheCamerasOfItsTargetWithinItsRadius) {
  const auto& c = GetParam();
  Entity& uiCamera = *Master::GetChildByName(world().Find("UI Root"), "Camera");
  effects->ShakeCamera(c.target, 0.5f, 3, 1);
  game.Step(3);
  const Vec2 offset = DialogCamera().LocalPosition();
  EXPECT_EQ(offset != Vec2{}, c.dialogCameraMoves);
  // The camera rests at the origin, so its local position is the shake's offset, and the third
  // argument of ShakeCamera limits its length.
  EXPECT_LE(offset.Length(), 3.0f + 1e-5f);
  EXPECT_EQ(uiCamera.LocalPosition(), Vec2{}) << "the menu camera shakes only with its screen controller registered";
  EXPECT_NEAR(effects->shakeTime, 0.5f - 3 / 60.0f, 1e-5f) << "the time runs down whatever the target";
}

INSTANTIATE_TEST_SUITE_P(Effects, ShakeTargetTest,
                         ::testing::Values(ShakeCase{"dialog_camera", 4, true}, ShakeCase{"all_cameras", 5, true},
                                           ShakeCase{"screen_cameras", 2, false}, ShakeCase{"battle_camera", 1, false},
                                           ShakeCase{"no_camera", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShakeClockCase {
  const char* name;
  float timeScale;
  int framesStillShaking;  ///< a 0.3 s shake still runs after this many frames
  int framesEnded;         ///< and has ended after this many
};
void PrintTo(const ShakeClockCase& c, std::ostream* os) { *os << c.name; }

class ShakeClockTest : public EffectTest, public ::testing::WithParamInterface<ShakeClockCase> {};

TEST_P(ShakeClockTest, RunsDownOnGameTimeOrByTwoHundredthsAFrameWhileFrozen) {
  const auto& c = GetParam();
  world().GetTime().SetTimeScale(c.timeScale);
  effects->ShakeCamera(4, 0.3f, 3, 1);
  game.Step(c.framesStillShaking);
  EXPECT_GT(effects->shakeTime, 0);
  game.Step(c.framesEnded - c.framesStillShaking);
  // The time stops at exactly 0 and does not run below it, hence the exact comparison.
  EXPECT_EQ(effects->shakeTime, 0);
  const Vec2 last = DialogCamera().LocalPosition();
  EXPECT_NE(last, Vec2{});
  game.Step(10);
  EXPECT_EQ(DialogCamera().LocalPosition(), last) << "the camera keeps its last offset";
}

INSTANTIATE_TEST_SUITE_P(Effects, ShakeClockTest,
                         ::testing::Values(ShakeClockCase{"paused", 0, 14, 17}, ShakeClockCase{"running", 1, 17, 20},
                                           ShakeClockCase{"slowed", 0.5f, 35, 38}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, WithReducedMotionAShakeMovesNoCameraAndStillRunsOut) {
  PlayerOptions::SetSwitch(world(), PlayerOptions::kReducedMotionKey, true);
  Entity& uiCamera = *Master::GetChildByName(world().Find("UI Root"), "Camera");
  effects->ShakeCamera(5, 0.3f, 3, 1);
  // Twenty frames cover the whole shake of 18, and the cameras are checked in each one because a
  // passing offset would not show at the end.
  for (int frame = 0; frame < 20; ++frame) {
    game.Step();
    ASSERT_EQ(DialogCamera().LocalPosition(), Vec2{}) << "frame " << frame;
    ASSERT_EQ(uiCamera.LocalPosition(), Vec2{}) << "frame " << frame;
  }
  EXPECT_EQ(effects->shakeTime, 0);
}

TEST_F(EffectTest, ASecondShakeReplacesTheFirst) {
  effects->ShakeCamera(4, 10, 3, 1);
  game.Step(2);
  // Aimed at no camera on purpose: if the first shake, with nearly 10 s left, were still running,
  // the dialog camera would go on moving.
  effects->ShakeCamera(9, 0.1f, 1, 2);
  EXPECT_EQ(effects->cameraGetShake, 9);
  EXPECT_FLOAT_EQ(effects->shakeTime, 0.1f);
  EXPECT_FLOAT_EQ(effects->shakeAmount, 1);
  EXPECT_FLOAT_EQ(effects->shakeDecreaseFactor, 2);
  const Vec2 before = DialogCamera().LocalPosition();
  game.Step(4);
  EXPECT_EQ(DialogCamera().LocalPosition(), before) << "the new target has no camera";
  EXPECT_EQ(effects->shakeTime, 0) << "0.1 s at twice the speed is 3 frames";
}

TEST_F(EffectTest, EffectsAppearUnderTheEffectRootAboveTheUiAndGoAfterTheirTime) {
  ASSERT_EQ(world().Find("Effect Root"), nullptr);
  effects->CreateEffect("Effect_Star", {30, -40}, 2);
  effects->CreateEffect("Effect_Star", {0, 0}, 0.5f);
  Entity* root = world().Find("Effect Root");
  ASSERT_NE(root, nullptr) << "made from its template when the scene has none";
  ASSERT_EQ(root->ChildCount(), 3u) << "its camera and the two effects";
  // Child 0 is the camera, so the effects follow in the order they were created.
  Entity& star = root->Child(1);
  Handle<Entity> longer(&star), shorter(&root->Child(2));
  EXPECT_EQ(star.LocalPosition(), (Vec2{30, -40}));
  EXPECT_EQ(star.Layer(), root->Layer()) << "drawn by the effect root's camera";
  auto* particles = star.GetComponent<ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(particles->sortingOrder, 1000);
  EXPECT_TRUE(particles->IsBusy());
  // One second lies between the two lifetimes of 0.5 s and 2 s; the next 1.1 s pass the longer
  // one. `star` and `particles` are dead after that, so only handles and the root are read.
  game.RunFor(1);
  EXPECT_FALSE(shorter);
  EXPECT_TRUE(longer);
  game.RunFor(1.1);
  EXPECT_FALSE(longer);
  EXPECT_EQ(world().Find("Effect Root"), root);
  EXPECT_EQ(root->ChildCount(), 1u);
}

TEST_F(EffectTest, ParticlesKeepMovingOnRealTimeWhileTheGameIsFrozenAndOnlyThen) {
  // Five seconds of life outlast the one second simulated here.
  effects->CreateEffect("Effect_Star", {0, 0}, 5);
  auto* particles = world().Find("Effect Root")->Child(1).GetComponent<ParticleSystem>();
  game.Step(30);
  // If the service moved the particles as well while the game runs, this would read 1.0 and not
  // 0.5.
  EXPECT_NEAR(particles->SimulatedTime(), 30 / 60.0, 1e-4) << "running: its own frame time, once";
  world().GetTime().SetTimeScale(0);
  game.Step(30);
  EXPECT_NEAR(particles->SimulatedTime(), 60 / 60.0, 1e-4) << "frozen: the real frame time";
}

}  // namespace
}  // namespace lh::test
