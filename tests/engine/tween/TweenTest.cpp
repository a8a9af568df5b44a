// Tweens: easing curves, timing against the frame clock, loops, real-time tweens during a pause,
// completions, and tweens whose entity or target goes away.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {
namespace fs = std::filesystem;

// The tests count time in these frames: 0.5 s is 30 of them and 1 s is 60.
constexpr double kFrame = 1.0 / 60.0;

// ---- Easing curves ----------------------------------------------------------------------------

class EaseEndsTest : public ::testing::TestWithParam<int> {};

// The ends are compared exactly, without a tolerance, because tweens are expected to land
// precisely on their end values. Times outside 0 to 1 must give the value of the nearer end.
TEST_P(EaseEndsTest, StartsAtZeroEndsAtOneAndClamps) {
  const auto ease = static_cast<Ease>(GetParam());
  EXPECT_EQ(EaseValue(ease, 0), 0);
  EXPECT_EQ(EaseValue(ease, 1), 1);
  EXPECT_EQ(EaseValue(ease, -0.5f), 0);
  EXPECT_EQ(EaseValue(ease, 1.5f), 1);
  // Close to the ends the curve is close to the ends (no jump), overshooting kinds included.
  EXPECT_NEAR(EaseValue(ease, 0.001f), 0, 0.05f);
  EXPECT_NEAR(EaseValue(ease, 0.999f), 1, 0.05f);
}

// Range leaves out its upper bound, so the 1 is added to include InOutBounce. The cases run over
// the enum's integer values, so a kind placed outside Linear to InOutBounce would not be tested.
INSTANTIATE_TEST_SUITE_P(Tween, EaseEndsTest,
                         ::testing::Range(static_cast<int>(Ease::Linear), static_cast<int>(Ease::InOutBounce) + 1));

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};
class EaseShapeTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseShapeTest, MatchesTheCurve) {
  EXPECT_NEAR(EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, and InOutQuad at 0.25 is
// 2 × 0.25² = 0.125. An Out curve is its In curve mirrored, 1 - in(1 - t), so the Back pair and
// the Bounce pair each add up to 1. InBack dips below 0 and OutBack rises above 1, so eased values
// must not be clamped to that range.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseShapeTest,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutSine, 0.5f, 0.5f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                      EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::InBounce, 0.5f, 0.234375f}));

// ---- Tweens in a running world ----------------------------------------------------------------

class Fader : public Component, public IAlphaTarget {
 public:
  // Registered like the engine's own component, but with no fields to describe.
  static void Describe(ClassInfo<Fader>&) {}
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  float alpha = 1;
};

class TweenWorldTest : public ::testing::Test {
 protected:
  // The scene files are written and the component types registered before the world is made from
  // them. The tween system takes the world's time object, through which tests pause the game.
  TweenWorldTest() {
    fs::create_directories(store.Path() / "Scenes");
    std::ofstream(store.Path() / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>";
    std::ofstream(store.Path() / "Scenes/Empty.xml") << "<Scene/>";
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<Fader>("Fader");
    WorldOptions options;
    options.resources = store.Path();
    world = std::make_unique<World>(registry, options);
    tweens = &world->AddSystem<TweenSystem>(world->GetTime());
  }
  // Ends the world explicitly while the registry and the resource folder it was built from still
  // exist.
  ~TweenWorldTest() override { world.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }

  TempFolder store;
  ComponentRegistry registry;
  std::unique_ptr<World> world;
  TweenSystem* tweens = nullptr;
};

// The tween and the delayed action both last 0.5 s, or 30 frames. The tween is made first, yet the
// action must fire before the completion runs, which the completion checks for itself.
TEST_F(TweenWorldTest, MoveFollowsTheCurveAndEndsWithADelayOfTheSameLength) {
  Entity& coin = world->CreateEntity("coin");
  coin.SetPosition({1, 1});
  int completed = 0;
  bool delayFired = false;
  Tween::Move(coin, {3, -1}, 0.5f).SetEase(Ease::InQuad).OnComplete([&] {
    ++completed;
    EXPECT_TRUE(delayFired) << "the tween ended before a delayed action of the same length";
  });
  world->GetScheduler().Delay(&coin, 0.5, Clock::Game, [&] { delayFired = true; });
  // Made between frames: it counts from the next frame on, like the delayed action.
  Step(15);  // half the time: a quarter of the way on this curve
  // Halfway in time InQuad gives 0.5² = 0.25, so the coin has moved from 1,1 to 1.5,0.5.
  EXPECT_NEAR(coin.Position().x, 1 + 2 * 0.25f, 1e-4f);
  EXPECT_NEAR(coin.Position().y, 1 - 2 * 0.25f, 1e-4f);
  // This makes 29 frames, one short of the end, so neither may have fired.
  Step(14);
  EXPECT_FALSE(delayFired);
  EXPECT_EQ(completed, 0);
  Step();  // 30 frames after the one it was made in
  EXPECT_TRUE(delayFired);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(coin.Position(), (Vec2{3, -1}));
  // Running on shows that the completion does not repeat and that the finished tween is removed
  // from the system.
  Step(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens->Count(), 0);
}

// The checks must be in rising frame order, and the last one must not come before completeAfter:
// the test stops stepping there, and a later completion would go unseen.
struct LoopCase {
  const char* label;
  int loops;
  LoopType type;
  std::vector<std::pair<int, float>> checks;  // frames after it was made, expected local x
  int completeAfter;                          // frames after it was made; −1: never
};
class TweenLoopTest : public TweenWorldTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysTheCyclesAndEndsWhereTheyEnd) {
  const LoopCase& c = GetParam();
  Entity& e = world->CreateEntity("mover");
  int completions = 0;
  int completedAt = -1;
  // One cycle is 30 frames for 10 units, so x changes by a third of a unit per frame.
  Tween::LocalMoveX(e, 10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
  int frame = 0;
  for (const auto& [at, x] : c.checks) {
    while (frame < at) {
      Step();
      ++frame;
      // Looked at after each step, so completedAt holds the first frame in which the completion
      // had run.
      if (completions > 0 && completedAt < 0) completedAt = frame;
    }
    EXPECT_NEAR(e.LocalPosition().x, x, 1e-3f) << "frame " << at;
  }
  EXPECT_EQ(completedAt, c.completeAfter);
  EXPECT_LE(completions, 1);
}

// A restart puts x back to 0 on the boundary frame 30, but the last cycle stays at its end, 10 at
// frame 60. With Yoyo the odd cycles run forwards and the even ones back, so two end at 0 and
// three at 10. In the endless case frame 615 is 20 full cycles and a half: forwards again, x = 5.
// The labels become test names, so they hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoopTest,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, {{15, 5}, {30, 10}, {60, 10}}, 30},
                      LoopCase{"RestartTwice", 2, LoopType::Restart, {{15, 5}, {30, 0}, {45, 5}, {60, 10}, {90, 10}}, 60},
                      LoopCase{"YoyoTwice", 2, LoopType::Yoyo, {{15, 5}, {30, 10}, {45, 5}, {60, 0}, {90, 0}}, 60},
                      LoopCase{"YoyoThrice", 3, LoopType::Yoyo, {{45, 5}, {75, 5}, {90, 10}}, 90},
                      LoopCase{"YoyoForever", Tween::kForever, LoopType::Yoyo, {{615, 5}, {630, 10}, {660, 0}}, -1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenWorldTest, UnscaledTweenRunsWhileTheGameIsPausedAndScaledOneWaits) {
  Entity& dialog = world->CreateEntity("dialog");
  Entity& enemy = world->CreateEntity("enemy");
  int dialogDone = 0;
  // SetUpdate(true) puts this tween on real time, so a time scale of 0 does not stop it.
  Tween::LocalMoveY(dialog, 100, 0.4f).SetUpdate(true).OnComplete([&] { ++dialogDone; });
  Tween::LocalMoveY(enemy, 100, 0.4f);
  world->GetTime().SetTimeScale(0);
  // The tweens last 0.4 s, or 24 frames, so 25 are enough for the dialog while the enemy has not
  // moved at all.
  Step(25);
  EXPECT_EQ(dialogDone, 1);
  EXPECT_EQ(dialog.LocalPosition().y, 100);
  EXPECT_EQ(enemy.LocalPosition().y, 0);
  world->GetTime().SetTimeScale(1);
  // The paused frames do not count for the enemy: 12 frames bring it partway, and 24 complete its
  // 0.4 s.
  Step(12);
  EXPECT_GT(enemy.LocalPosition().y, 0);
  EXPECT_LT(enemy.LocalPosition().y, 100);
  Step(12);
  EXPECT_EQ(enemy.LocalPosition().y, 100);
}

TEST_F(TweenWorldTest, ChainedTweensStartFromWhereTheLastEnded) {
  // A star pops: scale 0.1 → 1.4 in 0.1 s, then → 1 in 0.07 s.
  Entity& star = world->CreateEntity("star");
  star.SetLocalScale({0.1f, 0.1f});
  float startOfSecond = 0;
  Tween::Scale(star, 1.4f, 0.1f).OnComplete([&] {
    Tween::Scale(star, 1.0f, 0.07f).SetEase(Ease::Linear);
    // Read after the second tween is made, which shows that making it leaves the scale at 1.4
    // until the next frame.
    startOfSecond = star.LocalScale().x;
  });
  Step(7);  // the first ends in frame 6; the second, made in that pass, counts from frame 7
  EXPECT_EQ(startOfSecond, 1.4f);
  Step(1);
  // After frame 8 the second tween has run for two frames, 0.033 of its 0.07 s, so the scale is
  // about 1.21.
  EXPECT_NEAR(star.LocalScale().x, 1.4f - 0.4f * (2 * kFrame / 0.07f), 1e-4f);
  // Five frames are 0.083 s, past the 0.07 s, so the scale must be exactly 1.
  Step(3);
  EXPECT_EQ(star.LocalScale(), (Vec2{1, 1}));
}

TEST_F(TweenWorldTest, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
  Entity& e = world->CreateEntity("arrow");
  Tween::LocalMoveX(e, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(16);
  // Had the start been read when the tween was made, x would be back at 0 after the delay and 5
  // halfway, instead of 4 and 7.
  e.SetLocalPosition({4, 0});  // moved while the tween still waits
  Step(14);                    // the delay is over: it starts from 4
  EXPECT_NEAR(e.LocalPosition().x, 4, 1e-4f);
  Step(15);
  EXPECT_NEAR(e.LocalPosition().x, 4 + 6 * 0.5f, 1e-3f);
}

// The test looks at rendererOnly first; destroyNow matters just when that is false, and then picks
// between the two ways of destroying the entity.
struct GoneCase {
  const char* label;
  bool destroyNow;
  bool rendererOnly;
};
class TweenGoneTest : public TweenWorldTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TweenGoneTest, DiesSilentlyWithItsEntityOrTarget) {
  Entity& unit = world->CreateEntity("unit");
  Entity& other = world->CreateEntity("other");
  auto& sprite = unit.AddComponent<SpriteRenderer>();
  int completed = 0;
  Tween::Alpha(sprite, 0, 1.0f).OnComplete([&] { ++completed; });
  Tween::Move(unit, {5, 5}, 1.0f).OnComplete([&] { ++completed; });
  // Belongs to an entity that stays, and must still arrive when its neighbour's tweens die.
  Tween::Move(other, {5, 5}, 1.0f);
  Step(30);
  EXPECT_LT(sprite.color.a, 1);
  if (GetParam().rendererOnly) {
    world->Destroy(sprite);
  } else if (GetParam().destroyNow) {
    world->DestroyNow(unit);
  } else {
    world->Destroy(unit);
  }
  // With the 30 frames before, this is 90, well past the 60 that the tweens need, so a survivor
  // would have completed by now.
  Step(60);
  EXPECT_EQ(completed, GetParam().rendererOnly ? 1 : 0);  // the move lives on when only the renderer goes
  EXPECT_EQ(tweens->Count(), 0);
  EXPECT_EQ(other.Position(), (Vec2{5, 5}));
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenGoneTest,
                         ::testing::Values(GoneCase{"Destroy", false, false}, GoneCase{"DestroyNow", true, false},
                                           GoneCase{"RendererDestroyed", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenWorldTest, KillEndsTheEntitysTweensOnly) {
  Entity& panel = world->CreateEntity("panel");
  Entity& other = world->CreateEntity("other");
  auto& fader = panel.AddComponent<Fader>();
  int completed = 0;
  // The panel owns the tween while the fader receives the alpha through IAlphaTarget, so killing
  // by entity finds this tween too.
  Tween::Alpha(panel, fader, 0, 1.0f).OnComplete([&] { ++completed; });
  Tween::LocalMoveX(panel, 10, 1.0f).OnComplete([&] { ++completed; });
  Tween::LocalMoveX(other, 10, 1.0f).OnComplete([&] { ++completed; });
  Step(10);
  const float alpha = fader.alpha;
  // Kill returns how many tweens it ended: the fade and the move of the panel, not the one of the
  // other entity.
  EXPECT_EQ(Tween::Kill(panel), 2);
  EXPECT_EQ(tweens->CountOf(panel), 0);
  Step(60);
  EXPECT_EQ(fader.alpha, alpha);
  EXPECT_EQ(completed, 1);  // only the other entity's tween completed
  EXPECT_EQ(other.LocalPosition().x, 10);

  // Killed with completion: at the end values at once, completions once.
  Tween::Alpha(panel, fader, 0.25f, 1.0f).OnComplete([&] { ++completed; });
  // Reads and writes the value through the two functions given. It has no completion, so completed
  // rises by just one, from 1 to 2, when both tweens are killed.
  Tween::To(panel, [&] { return fader.alpha; }, [&](float a) { fader.alpha = a; }, 0.25f, 2.0f);
  Step(2);
  EXPECT_EQ(Tween::Kill(panel, true), 2);
  EXPECT_EQ(fader.alpha, 0.25f);
  EXPECT_EQ(completed, 2);
  // Covers the full 2 s of the longer tween, so a killed tween that still ran would complete a
  // second time here.
  Step(120);
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace lh::test
