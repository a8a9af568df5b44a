#pragma once
// Delayed actions, repeating timers and routines. Every task has an owner; a task dies with it:
// delayed actions and routines when the owner entity is destroyed or deactivated, repeating timers
// when their owner component is destroyed. A task never runs inside the call that scheduled it: it
// is first considered in the frame after the one it was made in.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace lh {

class Entity;
class Component;

using TaskId = std::uint64_t;

class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();

  /// Runs `action` once, `seconds` later on `clock`. A null owner means the task survives everything.
  TaskId Delay(Entity* owner, double seconds, Clock clock, std::function<void()> action);
  /// Runs `action` first after `firstSeconds`, then every `intervalSeconds` of game time, until the
  /// owner component is destroyed or the timer is cancelled. Late frames catch up.
  TaskId Repeat(Component& owner, std::string name, double firstSeconds, double intervalSeconds,
                std::function<void()> action);
  /// Starts a routine; its first step runs in the next frame's scheduler pass.
  TaskId Start(Entity* owner, Routine routine);

  /// Ends every delayed action and routine of `owner` (repeating timers go on).
  void StopRoutines(const Entity& owner);
  /// Cancels the repeating timers of `owner` named `name`, or all of them when `name` is empty.
  void CancelRepeats(const Component& owner, const std::string& name = "");
  void Cancel(TaskId id);
  /// True until the task has run, was cancelled, or was found dead when it came due.
  bool IsPending(TaskId id) const;
  /// Routines and delayed actions of `owner` still pending.
  int CountRoutines(const Entity& owner) const;

  /// One scheduler pass: runs every due task.
  void Run();

 private:
  struct Task;
  TaskId Add(std::unique_ptr<Task> task);
  bool Step(Task& task);  // true when the task is finished

  void Forget(const Task& task);
  /// Removes the cancelled tasks among `ending_`, and closes the gaps once they are many.
  void RemoveEnded();
  /// Marks a pending task cancelled; the next pass removes it.
  void CancelTask(Task& task);

  /// When a task in `tasks_` next needs a look: its due time on its clock, or minus infinity for
  /// routines that poll every frame and for cancelled tasks. Kept beside the tasks in one compact
  /// array, so a pass over thousands of waiting timers touches only this array.
  struct Due {
    double at = 0;
    Clock clock = Clock::Game;
  };
  static Due DueOf(const Task& task);

  const Time& time_;
  TaskId nextId_ = 1;
  // Pending tasks per owner address: stopping an owner's tasks touches only those (a scene unload
  // destroys thousands of owners).
  std::unordered_map<const void*, std::vector<Task*>> tasksOfOwner_;
  std::unordered_map<TaskId, Task*> taskById_;
  // Tasks in the order they were made. A task that ends leaves a gap (a null task, due never);
  // the gaps are closed now and then, so a pass reads only the compact due times and the tasks due.
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<Due> dues_;  // dues_[i] belongs to tasks_[i]
  std::vector<size_t> dueNow_;  // indices of the tasks due in this pass
  std::vector<size_t> ending_;  // indices of the tasks cancelled or finished since they were last removed
  size_t gaps_ = 0;
  std::vector<std::unique_ptr<Task>> incoming_;
  bool running_ = false;
};

}  // namespace lh
