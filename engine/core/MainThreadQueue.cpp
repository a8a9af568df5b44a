/*
 * Keeps a task list and a count of awaited answers under one mutex. Expect raises the count;
 * posting or dropping the answer lowers it once through EndAwaiting, which wakes waiters, and
 * Drain then runs the posted tasks.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace lh {

MainThreadQueue::Answer::~Answer() {
  if (!done_ && queue_) queue_->EndAwaiting(nullptr);
}

void MainThreadQueue::Answer::Post(Task task) {
  if (done_ || !queue_) return;
  done_ = true;
  queue_->EndAwaiting(std::move(task));
}

void MainThreadQueue::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
  std::vector<Task> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(tasks_);
  }
  // Run with the mutex released, so a task may call Post without deadlocking.
  for (Task& task : due) task();
  return due.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

std::shared_ptr<MainThreadQueue::Answer> MainThreadQueue::Expect() {
  {
    std::lock_guard lock(mutex_);
    ++awaited_;
  }
  return std::make_shared<Answer>(shared_from_this());
}

void MainThreadQueue::EndAwaiting(Task task) {
  {
    // The task goes in under the same lock, so a waiter that wakes finds it queued.
    std::lock_guard lock(mutex_);
    if (task) tasks_.push_back(std::move(task));
    --awaited_;
  }
  answered_.notify_all();
}

void MainThreadQueue::WaitForAnswers() {
  std::unique_lock lock(mutex_);
  // The test under the lock returns at once when nothing is awaited and ignores spurious wakes.
  answered_.wait(lock, [this] { return awaited_ == 0; });
}

size_t MainThreadQueue::Awaited() const {
  std::lock_guard lock(mutex_);
  return awaited_;
}

}  // namespace lh
