// Rigid bodies: gravity and added forces integrated once per step of game time, and the template
// fields other folders author bodies and colliders with.

#include <cmath>

#include "engine/core/DataError.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

struct BodyCase {
  const char* label;
  float mass;
  float gravityScale;
  Vec2 force;
  ForceMode mode;
  int frames;
};
class BodyTest : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTest, IntegratesGravityAndForce) {
  const BodyCase& c = GetParam();
  // Starts away from the origin, so a step that overwrote the position instead of adding to it
  // would show.
  Entity& e = world->CreateEntity("coin");
  e.SetPosition({1, 2});
  auto& body = e.AddComponent<Rigidbody>();
  body.mass = c.mass;
  body.gravityScale = c.gravityScale;
  body.AddForce(c.force, c.mode);
  Step(c.frames);

  // Expected by the step rule: v += a·dt, then x += v·dt (the force acts in the first step only).
  const double dt = kFrame;
  const double g = -9.81 * c.gravityScale;
  double vx = 0, vy = 0, x = 1, y = 2;
  // An impulse changes the velocity at once by force / mass, without dt: {3, -1} on mass 2 gives
  // (1.5, -0.5).
  if (c.mode == ForceMode::Impulse) {
    vx = c.force.x / c.mass;
    vy = c.force.y / c.mass;
  }
  for (int i = 0; i < c.frames; ++i) {
    // A force acts for one step only: 20 on mass 4 adds 20 / 4 / 60, about 0.083, to vx in the
    // first frame and nothing later.
    if (i == 0 && c.mode == ForceMode::Force) {
      vx += c.force.x / c.mass * dt;
      vy += c.force.y / c.mass * dt;
    }
    // Velocity has to change before position. The other order would put FreeFall about 0.16 units
    // higher after 60 frames, far outside the tolerance.
    vy += g * dt;
    x += vx * dt;
    y += vy * dt;
  }
  EXPECT_NEAR(body.velocity.x, vx, 1e-4);
  EXPECT_NEAR(body.velocity.y, vy, 1e-4);
  EXPECT_NEAR(e.Position().x, x, 1e-4);
  EXPECT_NEAR(e.Position().y, y, 1e-4);
  // The step must use up the force, or it would push again in each following frame.
  EXPECT_EQ(body.PendingForce(), (Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyTest,
                         ::testing::Values(BodyCase{"FreeFall", 1, 1, {0, 0}, ForceMode::Force, 60},
                                           BodyCase{"HalfGravity", 1, 0.5f, {0, 0}, ForceMode::Force, 30},
                                           BodyCase{"CoinPush", 1, 1, {-18, 64}, ForceMode::Force, 20},
                                           BodyCase{"HeavyCoinPush", 4, 1, {20, 60}, ForceMode::Force, 20},
                                           BodyCase{"NoGravityImpulse", 2, 0, {3, -1}, ForceMode::Impulse, 10}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, FallingCoinMeasuredFromItsStartHeight) {
  // A pushed coin rises, then falls back below where it started, in world units under a scaled root.
  Entity& root = world->CreateEntity("UI Root");
  // 360 local units make one world unit, so the forces and velocities below are in world units
  // while LocalPosition is not.
  root.SetLocalScale({1 / 360.0f, 1 / 360.0f});
  Entity& coin = world->CreateEntity("coin", &root);
  coin.SetLocalPosition({100, 0});
  auto& body = coin.AddComponent<Rigidbody>();
  const float firstY = coin.Position().y;
  body.AddForce({16, 60});
  Step();
  EXPECT_GT(coin.Position().y, firstY);
  int frames = 1;
  // The limit of 600 frames ends the loop even if the coin never comes down.
  while (coin.Position().y >= firstY && frames < 600) {
    Step();
    ++frames;
  }
  // Up at 60/60 − g/60 units per second: back below after about 2·v/g seconds.
  EXPECT_NEAR(frames * kFrame, 2 * (60 * kFrame) / 9.81, 2 * kFrame);
  // The sideways speed stays at 16 / 60 world units per second. Over the 12 frames the flight
  // takes, that is 16 / 60 × 12 / 60 × 360 = 19.2 local units, so x ends near 119.2.
  EXPECT_NEAR(coin.LocalPosition().x, 100 + 16 * kFrame * frames * kFrame * 360, 1e-2);
}

TEST_F(PhysicsTest, PausedBodiesKeepTheirForceForTheNextStep) {
  Entity& e = world->CreateEntity("coin");
  auto& body = e.AddComponent<Rigidbody>();
  body.gravityScale = 0;
  // At time scale 0 the ten steps pass no game time, so the force must neither act nor be cleared.
  world->GetTime().SetTimeScale(0);
  body.AddForce({60, 0});
  Step(10);
  EXPECT_EQ(e.Position(), (Vec2{0, 0}));
  EXPECT_EQ(body.PendingForce(), (Vec2{60, 0}));
  world->GetTime().SetTimeScale(1);
  Step();
  // The kept force acts for exactly one step: 60 × 1 / 60 = 1.
  EXPECT_NEAR(body.velocity.x, 1.0f, 1e-5f);
  EXPECT_NEAR(e.Position().x, kFrame, 1e-6);
}

TEST_F(PhysicsTest, RemovedOrDisabledBodyStops) {
  Entity& e = world->CreateEntity("coin");
  auto& body = e.AddComponent<Rigidbody>();
  Step(5);
  const Vec2 at = e.Position();
  body.SetEnabled(false);
  Step(5);
  EXPECT_EQ(e.Position(), at);
  // Enabled again without a step in between, so the final comparison shows that removal alone
  // stops the body.
  body.SetEnabled(true);
  world->Destroy(body);
  Step(5);
  EXPECT_EQ(e.Position(), at);
}

TEST_F(PhysicsTest, TemplateFieldsReachTheComponents) {
  Entity* coin = world->Instantiate("Coin");
  ASSERT_NE(coin, nullptr);
  const auto& collider = *coin->GetComponent<BoxCollider>();
  EXPECT_EQ(collider.Size(), (Vec2{20, 10}));
  EXPECT_EQ(collider.Offset(), (Vec2{0, 5}));
  EXPECT_TRUE(collider.isTrigger);
  const auto& body = *coin->GetComponent<Rigidbody>();
  EXPECT_EQ(body.mass, 2);
  EXPECT_EQ(body.gravityScale, 0.5f);
  EXPECT_EQ(body.velocity, (Vec2{0, 3}));
  // No step has run yet, so instantiating the template must already have registered the collider.
  EXPECT_EQ(physics->ColliderCount(), 1u);
}

TEST_F(PhysicsTest, BodyWithoutMassIsAnAuthoringError) {
  // Caught by hand because the test also checks which field the error names. FAIL covers the case
  // where nothing is thrown.
  try {
    world->Instantiate("Weightless");
    FAIL() << "a body of mass 0 was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.Field(), "mass");
  }
}

}  // namespace
}  // namespace lh::test
