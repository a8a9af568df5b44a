/*
 * Checks the queue that carries work from other threads to the main thread, both by itself and
 * together with the world and the HTTP client. Tasks posted from a worker wait until Drain runs
 * them on the draining thread. Expect announces an answer that is still to come, and
 * WaitForAnswers blocks until each announced answer has been posted or its handle dropped. A
 * request made through HttpClient counts as such an announced answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "app/backend/HttpServer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

TEST(MainThreadQueue, RunsPostedTasksOnDrainInOrderAndDefersTasksPostedWhileDraining) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  // Joining first makes the order fixed and lets this thread read the list without a lock.
  worker.join();
  EXPECT_TRUE(ran.empty());
  queue.Post([&] { queue.Post([&] { ran.push_back(-1); }); });
  // The 100 tasks of the worker and the one posted here make 101. The task posted during the drain
  // is not counted and waits for the next one, so a task that posts itself again cannot keep Drain
  // busy forever.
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
  // The inner task is posted while the frame's drain is under way, so it runs one frame later.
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

/// Runs WaitForAnswers on its own thread; true once it returned within ten seconds (a wait that
/// never ends fails the test instead of hanging it).
bool WaitEnds(const std::shared_ptr<MainThreadQueue>& queue) {
  // The promise and the queue are shared with the detached thread, which may outlive this function
  // when the wait does not end in time.
  auto done = std::make_shared<std::promise<void>>();
  auto ended = done->get_future();
  std::thread([queue, done] {
    queue->WaitForAnswers();
    done->set_value();
  }).detach();
  return ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

TEST(MainThreadQueue, TheWaitForAnswersEndsWhenEachIsPostedOrDropped) {
  auto queue = std::make_shared<MainThreadQueue>();
  EXPECT_TRUE(WaitEnds(queue)) << "nothing announced, nothing to wait for";
  auto posted = queue->Expect();
  auto dropped = queue->Expect();
  EXPECT_EQ(queue->Awaited(), 2u);
  int ran = 0;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    posted->Post([&ran] { ++ran; });
    // A handle delivers one answer. Were this second post accepted, the sum below would be 11
    // instead of 1.
    posted->Post([&ran] { ran += 10; });  // one answer per request
    // Releases the last reference to the handle without posting, which must also end the wait for
    // it.
    dropped.reset();
  });
  EXPECT_TRUE(WaitEnds(queue));
  worker.join();
  EXPECT_EQ(queue->Awaited(), 0u);
  // Only the posted answer is queued; the dropped one leaves no task behind.
  EXPECT_EQ(queue->Pending(), 1u) << "the answer is queued by the time the wait ends";
  queue->Drain();
  EXPECT_EQ(ran, 1);
}

// A slow server: the wait lasts as long as the request, and its answer is in the queue after it.
TEST(MainThreadQueue, AnHttpRequestIsWaitedForUntilItsAnswerIsQueued) {
  HttpServer server([](const ServerRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return ServerReply{200, "application/json", "{}"};
  });
  ASSERT_TRUE(server.Listen("127.0.0.1", 0));
  server.Start();
  auto queue = std::make_shared<MainThreadQueue>();
  HttpClient client(queue);
  int status = 0;
  client.PostJson("http://127.0.0.1:" + std::to_string(server.Port()) + "/slow", {},
                  [&status](const HttpResponse& r) { status = r.status; });
  // The request is already counted when PostJson returns, although the server takes 200 ms. A wait
  // begun right after the call therefore cannot miss it.
  EXPECT_EQ(queue->Awaited(), 1u);
  EXPECT_TRUE(WaitEnds(queue));
  EXPECT_EQ(queue->Pending(), 1u);
  queue->Drain();
  EXPECT_EQ(status, 200);
}

// Requests dropped with their client are no longer waited for.
TEST(MainThreadQueue, ARequestDroppedWithItsClientEndsTheWait) {
  HttpServer server([](const ServerRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ServerReply{200, "application/json", "{}"};
  });
  ASSERT_TRUE(server.Listen("127.0.0.1", 0));
  server.Start();
  auto queue = std::make_shared<MainThreadQueue>();
  {
    // The block destroys the client after its three requests were announced and most likely before
    // the slow server has answered. No callback is expected, but the count must fall back to zero
    // or the wait would never end.
    HttpClient client(queue);
    for (int i = 0; i < 3; ++i)
      client.PostJson("http://127.0.0.1:" + std::to_string(server.Port()) + "/slow", {}, [](const HttpResponse&) {});
    EXPECT_EQ(queue->Awaited(), 3u);
  }
  EXPECT_TRUE(WaitEnds(queue));
  EXPECT_EQ(queue->Awaited(), 0u);
}

}  // namespace
}  // namespace lh
