#pragma once
// Work handed from other threads to the game's thread. Worker threads (downloads, mail) post their
// results here; the world runs them once per frame, right after input, so every result reaches
// components on the game's thread only. The queue is shared: a worker keeps it alive on its own, so
// a result posted while the world shuts down is simply never run.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lh {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  /// Safe from any thread.
  void Post(Task task);
  /// Runs the tasks posted before this call, oldest first, on the calling (game) thread. Tasks
  /// posted while they run wait for the next drain. Returns how many ran.
  size_t Drain();
  /// Tasks waiting; safe from any thread.
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace lh
