// Widget tweens and the spring mover: how UI values move over time, on which clock, and how they end.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/AlphaTween.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/SpringMover.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiFixture.h"

namespace lh::test {
namespace {

// Two fades run side by side under a stopped game clock, one on real time and one told to obey the
// time scale. Only the first may move until the scale returns to 1.
TEST_F(UiTest, AlphaTweenOnRealTimeRunsWhileFrozenLandsOnItsTargetAndReportsOnce) {
  Entity& dialog = Build(R"(<Entity name="Dialog"><Panel alpha="0"/><Widget/></Entity>)");
  Entity& scaled = Build(R"(<Entity name="Scaled"><Widget/><AlphaTween from="1" to="0" duration="0.5"
      ignoreTimeScale="false"/></Entity>)");
  world->GetTime().SetTimeScale(0);
  int finished = 0;
  AlphaTween& fade = AlphaTween::Begin(dialog, 0.5f, 1);
  fade.onFinished = [&] { ++finished; };
  auto* panel = dialog.GetComponent<Panel>();
  EXPECT_FLOAT_EQ(panel->alpha, 0) << "it starts from the current alpha";
  RunFor(0.25);
  // Halfway through, the bounds are wide on purpose, so the check holds for an eased curve as well
  // as a straight one.
  EXPECT_GT(panel->alpha, 0.2f);
  EXPECT_LT(panel->alpha, 0.8f);
  EXPECT_FLOAT_EQ(dialog.GetComponent<Widget>()->color.a, 1) << "a panel's entity fades the panel";
  RunFor(0.5);
  // 0.75 s have passed for a fade of 0.5 s, so the tween must stop on its target and not run
  // beyond it.
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  EXPECT_FALSE(fade.Enabled()) << "a one-shot tween stops itself";
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(scaled.GetComponent<Widget>()->color.a, 1) << "a game-time tween waits while frozen";
  world->GetTime().SetTimeScale(1);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(scaled.GetComponent<Widget>()->color.a, 0);
  // Checked again after 0.6 s more, so a finished tween that kept reporting would be caught.
  EXPECT_EQ(finished, 1);
}

struct StyleCase {
  const char* name;
  // Passed on as the template's style number: 0 stops at the end, 1 starts over, 2 turns back.
  int style;
  std::vector<float> expected;  ///< x after 0.25 s, 1.25 s and 1.75 s
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class TweenStyleTest : public UiTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TweenStyleTest, OnceStopsLoopStartsOverPingPongTurnsBack) {
  const auto& c = GetParam();
  Entity& e = Build("<Entity name=\"Mover\"><PositionTween from=\"0 0\" to=\"100 0\" duration=\"1\" style=\"" +
                    std::to_string(c.style) + "\"/></Entity>");
  std::vector<float> seen;
  // The fixture's constructor has already used one frame, so each sample is taken one frame later
  // than its name says. The small 1e-9 keeps rounding in the clock from costing an extra frame.
  for (double at : {0.25, 1.25, 1.75}) {
    while (world->GetTime().RealTimeSinceStartup() + 1e-9 < at + kFrame) Step();
    seen.push_back(e.LocalPosition().x);
  }
  ASSERT_EQ(seen.size(), c.expected.size());
  // A frame moves the entity by 100 / 60, about 1.7, so the tolerance of 2 allows for being one
  // frame off.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 2.0f) << "sample " << i;
}

// At 1.25 s the second pass is a quarter done: the loop is at 25 again, while ping-pong has come
// back from 100 to 75.
INSTANTIATE_TEST_SUITE_P(WidgetTween, TweenStyleTest,
                         ::testing::Values(StyleCase{"once", 0, {25, 100, 100}}, StyleCase{"loop", 1, {25, 25, 75}},
                                           StyleCase{"ping_pong", 2, {25, 75, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, EachWidgetTweenCarriesItsOwnValueFromWhereItIs) {
  Entity& e = Build(R"(<Entity name="Star" position="10 20" scale="0.1 0.1"><Widget color="1 1 1 1"/></Entity>)");
  ColorTween::Begin(e, 0.2f, {1, 0, 0, 1});
  ScaleTween::Begin(e, 0.2f, {1.4f, 1.4f});
  PositionTween::Begin(e, 0.2f, {10, -240});
  RunFor(0.1);
  EXPECT_GT(e.LocalScale().x, 0.1f);
  EXPECT_LT(e.LocalScale().x, 1.4f);
  // With this, 0.3 s have passed for tweens of 0.2 s, so all three must have landed exactly on
  // their targets. The x of 10 is both start and target and must not drift.
  RunFor(0.2);
  EXPECT_EQ(e.GetComponent<Widget>()->color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(e.LocalScale().x, 1.4f);
  EXPECT_FLOAT_EQ(e.LocalPosition().y, -240);
  EXPECT_FLOAT_EQ(e.LocalPosition().x, 10);
}

TEST_F(UiTest, SpringMoverGlidesToItsTargetStopsAndKeepsTheWindowOfItsPanel) {
  Entity& map = Build(R"(<Entity name="LevelSelect"><Panel clipping="true" clipSize="1280 400"/><SpringMover/></Entity>)");
  auto* mover = map.GetComponent<SpringMover>();
  Step(5);
  EXPECT_FALSE(mover->Enabled()) << "it waits until it is started";
  EXPECT_EQ(map.LocalPosition(), (Vec2{0, 0}));
  int arrived = 0;
  // Begin returns the mover, so the callback is attached before the first frame of the glide.
  SpringMover::Begin(map, {-300, 0}, 10).onFinished = [&] { ++arrived; };
  Step();
  const float first = map.LocalPosition().x;
  Step();
  const float second = map.LocalPosition().x;
  EXPECT_LT(first, 0);
  EXPECT_GT(first - second, 0) << "it keeps going";
  // The first step must be longer than the second, as a spring covers less ground the nearer it
  // gets.
  EXPECT_GT(-first, first - second) << "and slows down";
  RunFor(3);
  // Compared exactly, so the mover has to set the target itself at the end and not merely come
  // close to it.
  EXPECT_EQ(map.LocalPosition(), (Vec2{-300, 0}));
  EXPECT_FALSE(mover->Enabled());
  EXPECT_EQ(arrived, 1);
  // The glide carries the clip offset along, opposite to the position, so the window is still
  // centred at -300 + 300 = 0.
  EXPECT_EQ(map.GetComponent<Panel>()->clipOffset, (Vec2{300, 0}));
}

}  // namespace
}  // namespace lh::test
