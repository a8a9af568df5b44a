// Touch input and coins on the real battle scene: what a tap delivers and when, who a blocker lets
// through, and a tapped coin's way to the gold counter.

#include <gtest/gtest.h>

#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "core/PlayerOptions.h"
#include "core/ButtonController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "progress/StatsController.h"
#include "tests/battle/BattleFixture.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {
namespace {

using TouchType = TouchController::TouchType;

// Keeps the names of the listener calls in the order they ran, so that one comparison checks which
// events came, how often and in what sequence.
struct Recorder {
  std::vector<std::string> calls;
  void In() { calls.push_back("in"); }
  void Up() { calls.push_back("up"); }
  void Touching() { calls.push_back("touching"); }
};

// Shared ground for the touch tests: SetUp leaves a running scene whose battle is already decided,
// and the tests then add coins, blockers or buttons of their own.
class TouchTest : public BattleTest {
 protected:
  void SetUp() override {
    LevelPlan quiet;
    quiet.waves = {{{1000, {{"01", 1}}}}};
    StartBattle({quiet});
    RunUntilRunning();
    // End the battle at once, so that no income mixes with the coins' gold; the tests are done
    // before the result dialog covers the screen, 2 s later.
    gameplay().zombiesEscaped = 1;
    // The call judges the battle by the escape counter, so the counter has to be raised before it.
    gameplay().CheckLevelComplete();
  }
  /// Coins dropped at `places`, left to come to rest.
  std::vector<Entity*> RestingCoins(std::vector<Vec2> places) {
    std::vector<Entity*> coins;
    for (Vec2 at : places) coins.push_back(&DropCoin(at));
    RunFor(0.6);
    // A coin loses its Rigidbody when it comes to rest, so a missing body is the sign looked for.
    // EXPECT is used because the fatal ASSERT macros of GoogleTest do not compile in a function
    // that returns a value.
    for (Entity* coin : coins) EXPECT_EQ(coin->GetComponent<Rigidbody>(), nullptr) << "a coin never came to rest";
    return coins;
  }
};

TEST_F(TouchTest, ATapDeliversTouchingAndTouchInThenTouchUpOnRelease) {
  Recorder recorder;
  touch().AddTouchEvent(TouchType::Touching, TouchEvent::Of(recorder, &Recorder::Touching));
  touch().AddTouchEvent(TouchType::TouchIn, TouchEvent::Of(recorder, &Recorder::In));
  touch().AddTouchEvent(TouchType::TouchUp, TouchEvent::Of(recorder, &Recorder::Up));
  // Tap leaves the finger down: the release is handled by the next step, which is why "up" is
  // still missing here and isTouching is true.
  Tap({0.3f, 0.3f});
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"touching", "in"}));
  EXPECT_TRUE(touch().isTouching);
  Step();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"touching", "in", "up"}));
  EXPECT_FALSE(touch().isTouching);
  // Read after the release on purpose: the last touched point stays available in both coordinate
  // spaces.
  EXPECT_NEAR(touch().mousePositionGameplay.x, 0.3f, 1e-3f);
  EXPECT_NEAR(touch().mousePositionUI.y, 0.3f, 1e-3f);
}

// A listener is known by its object together with its method. Of the four additions the repeated
// (a, In) is dropped, while (a, Up) and (b, In) differ from it in one part and stay, which makes
// three.
TEST_F(TouchTest, TheSameListenerIsListedOnce) {
  Recorder a, b;
  touch().AddTouchEvent(TouchType::TouchIn, TouchEvent::Of(a, &Recorder::In));
  touch().AddTouchEvent(TouchType::TouchIn, TouchEvent::Of(a, &Recorder::In));
  touch().AddTouchEvent(TouchType::TouchIn, TouchEvent::Of(a, &Recorder::Up));
  touch().AddTouchEvent(TouchType::TouchIn, TouchEvent::Of(b, &Recorder::In));
  EXPECT_EQ(touch().TouchInEvents.size(), 3u);
  // Runs the list directly, without a tap. One "in" for a shows that the duplicate was not kept
  // and merely hidden from the count.
  touch().RunEvent(TouchType::TouchIn);
  EXPECT_EQ(a.calls, (std::vector<std::string>{"in", "up"}));
  // The TouchEvent built here is a new object, so removal has to match by target and method.
  touch().RemoveTouchEvent(TouchType::TouchIn, TouchEvent::Of(a, &Recorder::In));
  EXPECT_EQ(touch().TouchInEvents.size(), 2u);
}

TEST_F(TouchTest, ACoinPopsSidewaysAndUpThenRests) {
  auto* physics = world().GetSystem<PhysicsWorld>();
  std::vector<Entity*> coins;
  // Twelve samples, from x = -0.6 to 0.5, because the push may differ from coin to coin within the
  // accepted values.
  for (int i = 0; i < 12; ++i) coins.push_back(&DropCoin({0.1f * i - 0.6f, 0}));
  Step();  // the coins begin: they move to the HUD and take their push
  for (Entity* coin : coins) {
    auto* body = coin->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // One step of the push: velocity = (gravity × scale + force / mass) × frame time.
    const Vec2 force = (body->velocity / HeadlessGame::kFrame - physics->Gravity() * body->gravityScale) * body->mass;
    // The recovered force must lie within 0.01 of a whole number before it is rounded; otherwise
    // rounding could turn a wrong push into an accepted one. The sign is dropped since a coin may
    // pop to either side.
    EXPECT_NEAR(std::abs(force.x), std::round(std::abs(force.x)), 1e-2f);
    const int sideways = static_cast<int>(std::round(std::abs(force.x)));
    EXPECT_TRUE(sideways == 16 || sideways == 18 || sideways == 20) << force.x;
    EXPECT_GE(std::round(force.y), 60);
    EXPECT_LE(std::round(force.y), 69);
    EXPECT_EQ(coin->Parent(), hud().uiRoot.Get());
    EXPECT_EQ(coin->Layer(), world().GetLayers().IndexOf("UI"));
  }
  RunFor(0.6);
  for (Entity* coin : coins) {
    EXPECT_EQ(coin->GetComponent<Rigidbody>(), nullptr);
    // firstY is the coin's own reference height; coming to rest below it shows that the coin fell
    // back past it after the upward push.
    EXPECT_LT(coin->Position().y, coin->GetComponent<GoldDrop>()->firstY);
  }
}

TEST_F(TouchTest, TappedCoinsFlyToTheGoldCounterAndPayOnce) {
  const auto coins = RestingCoins({{0.4f, -0.2f}, {-0.4f, -0.2f}});
  Entity& first = *coins[0];
  Entity& second = *coins[1];
  const int gold = gameplay().gold;
  // The coins are destroyed on arrival, which leaves the references dangling. The handles become
  // empty instead, so after the flight the test asks them alone.
  Handle<Entity> a(&first), b(&second);

  Tap(first.Position());
  // Lets the first press end, so that the next tap counts as a new touch and not as the same one
  // held down.
  Step();
  Tap(first.Position());  // a second tap on the flying coin
  Tap(second.Position());
  EXPECT_EQ(gameplay().gold, gold) << "paid before arriving";
  EXPECT_TRUE(first.GetComponent<GoldDrop>()->IsCollecting());

  RunFor(0.8);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // Two coins, two payments: had the second tap on the flying coin counted, the gain would be
  // three times GoldPerCoin.
  EXPECT_EQ(gameplay().gold, gold + 2 * StatsController::GoldPerCoin);
}

// Sends one coin along each path, the automatic one and the tapped one, and expects the same
// single payment from both.
TEST_F(TouchTest, WithTheOptionOnCoinsCollectThemselvesAfterTheDelayAndPayOnce) {
  PlayerOptions::SetSwitch(world(), PlayerOptions::kAutoCollectKey, true);
  const int gold = gameplay().gold;
  Entity& left = DropCoin({0.4f, -0.2f});
  Entity& tapped = DropCoin({-0.4f, -0.2f});
  Handle<Entity> a(&left), b(&tapped);
  // Relies on kAutoCollectDelay being longer than these 0.6 s; shortening the constant below that
  // breaks the next expectation.
  RunFor(0.6);
  EXPECT_FALSE(left.GetComponent<GoldDrop>()->IsCollecting()) << "collected before the delay";
  Tap(tapped.Position());  // the player is quicker with this one
  // Now 0.6 s plus the whole delay have passed since the drop, so the untouched coin has been
  // flying for at most about 0.6 s. It must still exist, which needs a longer kTimeToCollect.
  RunFor(GoldDrop::kAutoCollectDelay);
  ASSERT_TRUE(a);
  EXPECT_TRUE(left.GetComponent<GoldDrop>()->IsCollecting());
  RunFor(GoldDrop::kTimeToCollect + 0.1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(gameplay().gold, gold + 2 * StatsController::GoldPerCoin) << "each coin pays once";
}

// Inactive means that the blocker exists but is switched off, which is a different case from
// having none.
enum class Blocker { None, Active, Inactive };
struct BlockCase {
  const char* name;
  Blocker blocker;
  bool unblockable;  ///< the coin is tagged "CanNotBeBlockTouch"
  bool collected;
};

class TouchBlockerTest : public TouchTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TouchBlockerTest, DecidesWhoGetsTheTap) {
  const BlockCase& c = GetParam();
  Entity& coin = *RestingCoins({{0.2f, 0.1f}}).front();
  if (c.unblockable) coin.SetTag(TouchController::kCanNotBeBlockTouchTag);
  if (c.blocker != Blocker::None) {
    Entity& blocker = world().CreateEntity("Test BlockTouch", hud().uiRoot.Get());
    blocker.SetLayer(world().GetLayers().IndexOf("UI"));
    // Far larger than the coin's surroundings, so the tap at the coin also lands on the blocker.
    blocker.AddComponent<BoxCollider>().SetSize({4000, 4000});
    blocker.SetActive(c.blocker == Blocker::Active);
  }
  Recorder recorder;
  touch().AddTouchEvent(TouchType::TouchIn, TouchEvent::Of(recorder, &Recorder::In));
  Tap(coin.Position());
  EXPECT_EQ(coin.GetComponent<GoldDrop>()->IsCollecting(), c.collected);
  // Holds in each of the four cases: blocking keeps the tap from the coin, not from the TouchIn
  // listeners.
  EXPECT_EQ(recorder.calls.size(), 1u) << "listeners run whether or not the touch is blocked";
}

// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Battle, TouchBlockerTest,
                         ::testing::Values(BlockCase{"NoBlocker", Blocker::None, false, true},
                                           BlockCase{"BlockerStopsTheTap", Blocker::Active, false, false},
                                           BlockCase{"UnblockableGetsThrough", Blocker::Active, true, true},
                                           BlockCase{"InactiveBlockerDoesNotBlock", Blocker::Inactive, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
  const char* name;
  const char* entityName;
  bool loadsTheBattle;
};

class TouchButtonTest : public TouchTest, public ::testing::WithParamInterface<ButtonCase> {};

// Both buttons are built alike and differ in the entity name alone, so the name must decide
// whether the tap loads the scene.
TEST_P(TouchButtonTest, OnlyTheGoToLevelButtonLoadsTheBattle) {
  Entity& button = world().CreateEntity(GetParam().entityName, hud().uiRoot.Get());
  button.SetLayer(world().GetLayers().IndexOf("UI"));
  button.AddComponent<BoxCollider>().SetSize({100, 100});
  button.AddComponent<ButtonController>();
  // Watches the controller of the present battle. Loading the scene anew destroys it and empties
  // the handle, even though a new controller then takes its place.
  Handle<GameplayController> battle(&gameplay());
  Tap(button.Position());
  Step();
  EXPECT_EQ(!battle, GetParam().loadsTheBattle);
}

INSTANTIATE_TEST_SUITE_P(Battle, TouchButtonTest,
                         ::testing::Values(ButtonCase{"GoToLevel", ButtonController::kGoToLevelName, true},
                                           ButtonCase{"AnyOtherName", "Button_Other", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
