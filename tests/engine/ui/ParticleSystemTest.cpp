// Particle effects advance by the time they are given: bursts, streams, lifetimes and cycles.

#include <gtest/gtest.h>

#include "engine/ui/ParticleSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace lh::test {
namespace {

// The burst and its death are driven by explicit Simulate calls, while the last part shows that
// world frames alone leave the particles still when the time scale is 0.
TEST_F(UiTest, ParticlesBurstFlyAndDieByTheTimeTheyAreGiven) {
  Entity& e = Build(R"(<Entity name="Stars"><ParticleSystem burst="12" startLifetime="1" duration="0.5"
      startSpeed="100" speedSpread="0" gravity="0 -50" maxParticles="20"/></Entity>)");
  auto* particles = e.GetComponent<ParticleSystem>();
  ASSERT_EQ(particles->Particles().size(), 12u) << "the burst comes at once";
  particles->Simulate(0.5f);
  ASSERT_EQ(particles->Particles().size(), 12u);
  // At speed 100 a particle covers 50 in half a second, and a pull of 50 shifts it by 0.5 * 50 *
  // 0.25 = 6.25. Its distance therefore lies between 43.75 and 56.25 whatever its direction, which
  // the tolerance of 8 covers.
  for (const auto& p : particles->Particles()) {
    EXPECT_NEAR(p.age, 0.5f, 1e-5f);
    // 50 along its own way, plus or minus what gravity made of it in half a second.
    EXPECT_NEAR(Distance(p.position, {0, 0}), 50, 8);
  }
  EXPECT_FALSE(particles->IsPlaying()) << "a one-cycle effect stops emitting after its duration";
  // The total of 1.1 s is past the lifetime of 1, and emission ended at 0.5 s, so nothing replaces
  // the dead.
  particles->Simulate(0.6f);
  EXPECT_TRUE(particles->Particles().empty());
  EXPECT_FALSE(particles->IsBusy());

  world->GetTime().SetTimeScale(0);
  // Play gives a fresh burst at age 0, so front() has a particle to read after the 30 frozen
  // frames.
  particles->Play();
  Step(30);
  EXPECT_NEAR(particles->Particles().front().age, 0, 1e-6f) << "frozen game time does not move it by itself";
}

TEST_F(UiTest, ALoopingStreamRefillsEachCycleUpToItsCap) {
  Entity& e = Build(R"(<Entity name="Smoke"><ParticleSystem burst="3" emissionRate="10" looping="true"
      duration="1" startLifetime="5" maxParticles="25"/></Entity>)");
  auto* particles = e.GetComponent<ParticleSystem>();
  particles->Simulate(0.5f);
  EXPECT_EQ(particles->Particles().size(), 3u + 5u) << "burst, then 10 per second";
  // This reaches exactly 1 s, the end of the first cycle: 3 from the first burst, 10 streamed and
  // 3 from the next burst make 16.
  particles->Simulate(0.5f);
  EXPECT_EQ(particles->Particles().size(), 3u + 10u + 3u) << "a new cycle bursts again";
  // Uncapped, two more cycles would add 20 streamed and 6 burst particles to the 16, making 42.
  // None has reached the lifetime of 5 by 3 s, so only the cap of 25 holds the count down.
  particles->Simulate(2.0f);
  EXPECT_EQ(particles->Particles().size(), 25u) << "never above its cap";
}

}  // namespace
}  // namespace lh::test
