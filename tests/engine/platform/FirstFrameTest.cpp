// The start-up work a windowed start holds back until its first frame is on screen: nothing is
// held without a hold, held work runs in order on the thread that shows the frame, a background
// thread waits for it (or for its own stop), and a hold that ends unshown lets everything go.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WorkerThread.h"
#include "engine/platform/FirstFrame.h"

namespace lh {
namespace {

using namespace std::chrono_literals;

TEST(FirstFrame, WithoutAHoldWorkRunsAtOnceAndNothingWaits) {
  EXPECT_FALSE(FirstFrame::Held());
  bool ran = false;
  EXPECT_TRUE(FirstFrame::RunAfter([&] { ran = true; }));
  EXPECT_TRUE(ran);
  const std::atomic<bool> stop{false};
  FirstFrame::Wait(stop);  // returns: nothing is held
  FirstFrame::Shown();     // and showing a frame then changes nothing
  EXPECT_FALSE(FirstFrame::Held());
}

TEST(FirstFrame, HeldWorkRunsInOrderOnTheShowingThreadAndTheWaitersGoOn) {
  std::vector<std::string> order;
  std::thread::id ranOn;
  FirstFrame::Hold hold;
  EXPECT_TRUE(FirstFrame::Held());
  EXPECT_FALSE(FirstFrame::RunAfter([&] { order.push_back("backend"); }));
  EXPECT_FALSE(FirstFrame::RunAfter([&] {
    order.push_back("second");
    ranOn = std::this_thread::get_id();
  }));
  const std::atomic<bool> stop{false};
  auto waiter = std::async(std::launch::async, [&] { FirstFrame::Wait(stop); });
  EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout) << "the waiter went on before the frame";
  EXPECT_TRUE(order.empty());

  FirstFrame::Shown();
  EXPECT_EQ(order, (std::vector<std::string>{"backend", "second"}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(waiter.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(FirstFrame::Held());
  bool later = false;
  EXPECT_TRUE(FirstFrame::RunAfter([&] { later = true; })) << "work after the frame runs at once";
  EXPECT_TRUE(later);
}

TEST(FirstFrame, AHoldThatEndsUnshownLetsTheHeldWorkRun) {
  bool ran = false;
  {
    FirstFrame::Hold hold;
    FirstFrame::RunAfter([&] { ran = true; });
  }
  EXPECT_TRUE(ran);
  EXPECT_FALSE(FirstFrame::Held());
}

TEST(FirstFrame, AWaiterWhoseStopIsSetGoesOnWhileStillHeld) {
  FirstFrame::Hold hold;
  std::atomic<bool> stop{false};
  auto waiter = std::async(std::launch::async, [&] { FirstFrame::Wait(stop); });
  EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
  stop = true;
  FirstFrame::WakeWaiters();
  EXPECT_EQ(waiter.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(FirstFrame::Held());
}

TEST(FirstFrame, AWorkerBeginsItsFirstJobOnceTheFrameIsShownAndCanBeDroppedBefore) {
  std::promise<void> ran;
  auto done = ran.get_future();
  {
    FirstFrame::Hold hold;
    WorkerThread worker;
    worker.Run([&] { ran.set_value(); });
    EXPECT_EQ(done.wait_for(50ms), std::future_status::timeout) << "the job ran before the frame";
    FirstFrame::Shown();
    EXPECT_EQ(done.wait_for(5s), std::future_status::ready);
  }
  // A worker dropped while its thread still waits for the frame ends without its job.
  FirstFrame::Hold hold;
  bool dropped = true;
  {
    WorkerThread worker;
    worker.Run([&] { dropped = false; });
  }
  EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace lh
