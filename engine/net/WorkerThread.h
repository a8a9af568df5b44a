#pragma once
// One background thread that runs jobs in the order they were handed over. The network clients use
// it so a request never holds up the game's frames. Destroying it asks the running job to stop
// (Stopping() turns true), drops the jobs not yet begun and waits for the thread. On a windowed
// start the first job waits until the first frame is on screen (engine/platform/FirstFrame.h).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lh {

class WorkerThread {
 public:
  using Job = std::function<void()>;

  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  /// Queues `job`; the thread starts with the first one.
  void Run(Job job);
  /// True once the owner is going away: a long job should end early.
  bool Stopping() const { return stopping_.load(); }
  /// The flag behind Stopping(), for callbacks of libraries that poll it.
  const std::atomic<bool>& StopFlag() const { return stopping_; }
  /// Jobs queued or running.
  size_t Busy() const;

 private:
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  size_t running_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace lh
