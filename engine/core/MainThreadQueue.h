#pragma once
// Work handed from other threads to the game's thread. Worker threads (downloads, mail) post their
// results here; the world runs them once per frame, right after input, so every result reaches
// components on the game's thread only. The queue is shared: a worker keeps it alive on its own, so
// a result posted while the world shuts down is simply never run.
//
// An outside request (login, title data, picture, mail) announces its answer with Expect() when it
// is sent. A run on the virtual clock calls WaitForAnswers() before each frame, so the clock never
// runs past a pending answer: the answer lands in the frame after the one that sent the request,
// however long the other side takes, and the run repeats whatever the machine's speed. The wait
// ends with the answer, or when the request is dropped; its own time limit counts real seconds.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lh {

class MainThreadQueue : public std::enable_shared_from_this<MainThreadQueue> {
 public:
  using Task = std::function<void()>;

  /// The answer of one outside request. Posting it (once) or dropping it ends the wait for it.
  class Answer {
   public:
    explicit Answer(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}
    ~Answer();
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
    /// Posts `task` to the queue and ends the wait for this answer; later calls do nothing.
    void Post(Task task);

   private:
    std::shared_ptr<MainThreadQueue> queue_;
    bool done_ = false;
  };

  /// Safe from any thread.
  void Post(Task task);
  /// Runs the tasks posted before this call, oldest first, on the calling (game) thread. Tasks
  /// posted while they run wait for the next drain. Returns how many ran.
  size_t Drain();
  /// Tasks waiting; safe from any thread.
  size_t Pending() const;

  /// Announces the answer of a request being sent. The queue must be owned by a shared pointer.
  std::shared_ptr<Answer> Expect();
  /// Blocks until every announced answer has been posted or dropped.
  void WaitForAnswers();
  /// Announced answers not posted yet; safe from any thread.
  size_t Awaited() const;

 private:
  void EndAwaiting(Task task);

  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<Task> tasks_;
  size_t awaited_ = 0;
};

}  // namespace lh
