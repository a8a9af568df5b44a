#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

TEST(MainThreadQueue, RunsPostedTasksOnDrainInOrderAndDefersTasksPostedWhileDraining) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  queue.Post([&] { queue.Post([&] { ran.push_back(-1); }); });
  EXPECT_EQ(queue.Drain(), 101u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(queue.Pending(), 1u);
  queue.Drain();
  EXPECT_EQ(ran.back(), -1);
}

TEST(MainThreadQueue, TheWorldDrainsItOncePerFrame) {
  test::HeadlessGame g;
  g.Start("Play");
  int ran = 0;
  g.GetWorld().MainThread()->Post([&] {
    ++ran;
    g.GetWorld().MainThread()->Post([&] { ++ran; });
  });
  EXPECT_EQ(ran, 0);
  g.Step();
  EXPECT_EQ(ran, 1);
  g.Step();
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace lh
