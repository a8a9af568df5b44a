#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace lh {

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
  for (Task& task : due) task();
  return due.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace lh
