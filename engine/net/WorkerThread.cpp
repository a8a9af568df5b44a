#include "engine/net/WorkerThread.h"

#include <utility>

#include <SDL_thread.h>

#include "engine/platform/FirstFrame.h"

namespace lh {

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  FirstFrame::WakeWaiters();
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Run(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) {
      thread_ = std::thread([this] {
        Loop();
        // Pictures are decoded here, and SDL keeps its error text per thread: a thread SDL did not
        // start must hand that back itself.
        SDL_TLSCleanup();
      });
    }
  }
  wake_.notify_one();
}

size_t WorkerThread::Busy() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

void WorkerThread::Loop() {
  // A request's first step loads its library (the login's loads curl): on a windowed start not
  // before the first frame is on screen, so the loading does not hold up the frame.
  FirstFrame::Wait(stopping_);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    job();
    lock.lock();
    --running_;
  }
}

}  // namespace lh
