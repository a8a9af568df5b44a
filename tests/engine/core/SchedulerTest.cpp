// Delayed actions, repeating timers and routines: when they run, and how they die with their owner.

#include <algorithm>
#include <vector>

#include "tests/engine/core/CoreFixture.h"

namespace lh::test {
namespace {

class SchedulerTest : public CoreTest {
 protected:
  Scheduler& scheduler() { return world->GetScheduler(); }
  Time& time() { return world->GetTime(); }
};

TEST_F(SchedulerTest, DelayNeverRunsInsideTheCallThatMadeIt) {
  int runs = 0;
  scheduler().Delay(nullptr, 0, Clock::Game, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  Step();
  EXPECT_EQ(runs, 1);
  Step(3);
  EXPECT_EQ(runs, 1) << "a delayed action runs once";
}

TEST_F(SchedulerTest, DelayRunsWhenItsTimeHasPassed) {
  Step();
  int runs = 0;
  scheduler().Delay(nullptr, 1.0, Clock::Game, [&] { ++runs; });
  Step(59);
  EXPECT_EQ(runs, 0);
  Step();
  EXPECT_EQ(runs, 1) << "60 frames of 1/60 s make one second exactly";
}

struct ClockCase {
  Clock clock;
  bool runsWhileFrozen;
};

class FrozenTimeTest : public SchedulerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FrozenTimeTest, ScaledWaitsStandStillAtTimeScaleZero) {
  Entity& owner = world->CreateEntity("owner");
  bool ran = false;
  time().SetTimeScale(0);
  scheduler().Delay(&owner, 0.5, GetParam().clock, [&] { ran = true; });
  Step(60);
  EXPECT_EQ(ran, GetParam().runsWhileFrozen);
  time().SetTimeScale(1);
  Step(60);
  EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Core, FrozenTimeTest,
                         ::testing::Values(ClockCase{Clock::Game, false}, ClockCase{Clock::Real, true}));

TEST_F(SchedulerTest, TasksDieWithTheirOwner) {
  Entity& destroyed = world->CreateEntity("destroyed");
  Entity& deactivated = world->CreateEntity("deactivated");
  int runs = 0;
  scheduler().Delay(&destroyed, 0.1, Clock::Game, [&] { ++runs; });
  scheduler().Delay(&deactivated, 0.1, Clock::Real, [&] { ++runs; });
  scheduler().Delay(nullptr, 0.1, Clock::Game, [&] { runs += 100; });
  world->Destroy(destroyed);
  deactivated.SetActive(false);
  Step(30);
  EXPECT_EQ(runs, 100) << "only the action without owner survives";
  deactivated.SetActive(true);
  Step(30);
  EXPECT_EQ(runs, 100) << "reactivation does not bring dead tasks back";
}

TEST_F(SchedulerTest, RepeatingTimerStopsWithItsComponent) {
  Entity& e = world->CreateEntity("e");
  auto& probe = e.AddComponent<Probe>();
  Step();
  int ticks = 0;
  scheduler().Repeat(probe, "tick", 0.2, 0.2, [&] { ++ticks; });
  Step(60);
  EXPECT_EQ(ticks, 5);
  scheduler().CancelRepeats(probe, "other");
  Step(12);
  EXPECT_EQ(ticks, 6) << "cancelling another name leaves this timer";
  world->Destroy(probe);
  Step(60);
  EXPECT_EQ(ticks, 6);
}

Routine Steps(std::vector<std::string>& trace) {
  trace.push_back("begin");
  co_await WaitSeconds(0.5);
  trace.push_back("after game wait");
  co_await WaitSeconds(0.5, Clock::Real);
  trace.push_back("after real wait");
  co_await NextFrame();
  trace.push_back("end");
}

Routine Outer(std::vector<std::string>& trace, bool& flag) {
  co_await WaitUntil([&] { return flag; });
  co_await Steps(trace);
  trace.push_back("outer end");
}

TEST_F(SchedulerTest, RoutinesResumeOnTheirWaitsAndNest) {
  Entity& owner = world->CreateEntity("owner");
  std::vector<std::string> trace;
  bool flag = false;
  scheduler().Start(&owner, Outer(trace, flag));
  Step(5);
  EXPECT_TRUE(trace.empty());
  flag = true;
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
  time().SetTimeScale(0);
  Step(60);
  EXPECT_EQ(trace.size(), 1u) << "the game-time wait stands still while frozen";
  time().SetTimeScale(1);
  Step(30);
  EXPECT_EQ(trace.back(), "after game wait");
  time().SetTimeScale(0);
  Step(30);
  EXPECT_EQ(trace.back(), "after real wait") << "the real-time wait goes on while frozen";
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"begin", "after game wait", "after real wait", "end", "outer end"}));
  EXPECT_EQ(scheduler().CountRoutines(owner), 0);
}

TEST_F(SchedulerTest, StoppingRoutinesOfAnOwnerLeavesOthers) {
  Entity& a = world->CreateEntity("a");
  Entity& b = world->CreateEntity("b");
  int runs = 0;
  scheduler().Delay(&a, 0.1, Clock::Game, [&] { runs += 1; });
  scheduler().Delay(&b, 0.1, Clock::Game, [&] { runs += 10; });
  scheduler().StopRoutines(a);
  Step(10);
  EXPECT_EQ(runs, 10);
}

// Hundreds of timers end and are cancelled over many frames, so that the list of tasks is closed up
// again and again: the ones left still run in the order they were made, each when it is due, and
// a cancel by id or by owner still reaches exactly the task meant.
TEST_F(SchedulerTest, TasksLeftRunInTheOrderTheyWereMadeWhileOthersEndAroundThem) {
  Entity& owner = world->CreateEntity("owner");
  Probe& probe = owner.AddComponent<Probe>();
  std::vector<int> ran;
  std::vector<TaskId> ids;
  for (int i = 0; i < 400; ++i) {
    // Every third task repeats each frame; the others run once, spread over the first 20 frames.
    if (i % 3 == 0) {
      ids.push_back(scheduler().Repeat(probe, "tick", 1.0 / 60, 1.0 / 60, [&ran, i] { ran.push_back(i); }));
    } else {
      ids.push_back(scheduler().Delay(nullptr, (i % 20) / 60.0, Clock::Game, [&ran, i] { ran.push_back(i); }));
    }
  }
  std::vector<int> expected;
  for (int frame = 1; frame <= 30; ++frame) {
    ran.clear();
    Step();
    // One repeating timer in ten is cancelled by id, one a frame: 0, 30, 60 ... 390.
    if (30 * (frame - 1) < 400) scheduler().Cancel(ids[30 * (frame - 1)]);
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end())) << "frame " << frame;
  }
  // Left: the repeating timers never cancelled; they all still run each frame, in order, and stop
  // together with their owner.
  for (int i = 0; i < 400; i += 3) EXPECT_EQ(scheduler().IsPending(ids[i]), i % 30 != 0) << i;
  for (int i = 1; i < 400; i += 3) EXPECT_FALSE(scheduler().IsPending(ids[i])) << "ran once: " << i;
  ran.clear();
  Step();
  for (int i = 0; i < 400; i += 3)
    if (scheduler().IsPending(ids[i])) expected.push_back(i);
  EXPECT_EQ(ran, expected);
  scheduler().CancelRepeats(probe, "tick");
  ran.clear();
  Step(2);
  EXPECT_TRUE(ran.empty());
}

TEST(RandomTest, SameSeedSameGame) {
  Random a(42), b(42), c(43);
  std::vector<int> xs, ys, zs;
  for (int i = 0; i < 50; ++i) {
    xs.push_back(a.Range(0, 100));
    ys.push_back(b.Range(0, 100));
    zs.push_back(c.Range(0, 100));
  }
  EXPECT_EQ(xs, ys);
  EXPECT_NE(xs, zs);
  for (int x : xs) EXPECT_TRUE(x >= 0 && x < 100);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace
}  // namespace lh::test
