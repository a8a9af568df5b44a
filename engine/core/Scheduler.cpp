#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/ObjectArena.h"
#include "engine/core/Prefetch.h"

namespace lh {
namespace {
// Fixed frame steps add up with rounding errors; a due time this close counts as reached, so that
// 72 frames of 1/60 s make a 1.2 s interval exactly.
constexpr double kTimeEpsilon = 1e-7;
constexpr double kAlways = -std::numeric_limits<double>::infinity();
constexpr double kNever = std::numeric_limits<double>::infinity();
/// Gaps in the task list are closed when there are at least this many and they are a quarter of it.
constexpr std::size_t kMinimumGaps = 64;
constexpr std::size_t kNotPlaced = static_cast<std::size_t>(-1);
/// How many due tasks ahead the pass asks for a task (and, half as far, for its owner).
constexpr std::size_t kTaskAhead = 12;
}  // namespace

namespace detail {
RoutineWait*& CurrentWait() {
  static RoutineWait* wait = nullptr;
  return wait;
}
std::coroutine_handle<>*& CurrentResumePoint() {
  static std::coroutine_handle<>* point = nullptr;
  return point;
}
}  // namespace detail

struct Scheduler::Task {
  // Side by side with the other tasks (see ObjectArena): a pass reads thousands of them.
  static void* operator new(std::size_t size) { return ObjectArena::Allocate(size); }
  static void operator delete(void* place, std::size_t size) noexcept { ObjectArena::Release(place, size); }

  enum class Kind { Delay, Repeat, Routine };
  // What every pass reads of a due task comes first, up to the owner component; a battle has
  // thousands.
  Kind kind = Kind::Delay;
  Clock clock = Clock::Game;
  bool hasOwner = false;
  bool cancelled = false;
  std::int64_t createdFrame = 0;
  double due = 0;
  double interval = 0;
  std::function<void()> action;
  const Component* ownerComponentAddress = nullptr;
  Handle<Entity> owner;

  TaskId id = 0;
  std::size_t slot = kNotPlaced;  // index in tasks_ and dues_ once placed
  const Entity* ownerAddress = nullptr;
  std::string name;
  Routine routine;
  std::coroutine_handle<> resumePoint;
  RoutineWait wait;
};

Scheduler::Scheduler(const Time& time) : time_(time) {}
Scheduler::~Scheduler() = default;

TaskId Scheduler::Add(std::unique_ptr<Task> task) {
  task->id = nextId_++;
  task->createdFrame = time_.FrameCount();
  const TaskId id = task->id;
  const void* owner = task->kind == Task::Kind::Repeat ? static_cast<const void*>(task->ownerComponentAddress)
                                                       : static_cast<const void*>(task->ownerAddress);
  if (owner) tasksOfOwner_[owner].push_back(task.get());
  taskById_.emplace(id, task.get());
  incoming_.push_back(std::move(task));
  return id;
}

TaskId Scheduler::Delay(Entity* owner, double seconds, Clock clock, std::function<void()> action) {
  auto task = std::make_unique<Task>();
  task->kind = Task::Kind::Delay;
  task->hasOwner = owner != nullptr;
  task->owner = Handle<Entity>(owner);
  task->ownerAddress = owner;
  task->clock = clock;
  task->due = time_.Now(clock) + seconds;
  task->action = std::move(action);
  return Add(std::move(task));
}

TaskId Scheduler::Repeat(Component& owner, std::string name, double firstSeconds, double intervalSeconds,
                         std::function<void()> action) {
  assert(intervalSeconds > 0 && "a repeating timer needs a positive interval");
  auto task = std::make_unique<Task>();
  task->kind = Task::Kind::Repeat;
  task->ownerComponentAddress = &owner;
  task->name = std::move(name);
  task->clock = Clock::Game;
  task->due = time_.GameTime() + firstSeconds;
  task->interval = intervalSeconds;
  task->action = std::move(action);
  task->cancelled = !owner.IsAlive();  // a destroyed component's timer never runs
  return Add(std::move(task));
}

TaskId Scheduler::Start(Entity* owner, Routine routine) {
  auto task = std::make_unique<Task>();
  task->kind = Task::Kind::Routine;
  task->hasOwner = owner != nullptr;
  task->owner = Handle<Entity>(owner);
  task->ownerAddress = owner;
  task->routine = std::move(routine);
  task->wait.kind = RoutineWait::Kind::NextFrame;
  return Add(std::move(task));
}

void Scheduler::Forget(const Task& task) {
  const void* owner = task.kind == Task::Kind::Repeat ? static_cast<const void*>(task.ownerComponentAddress)
                                                      : static_cast<const void*>(task.ownerAddress);
  if (!owner) return;
  auto it = tasksOfOwner_.find(owner);
  if (it == tasksOfOwner_.end()) return;
  std::erase(it->second, &task);
  if (it->second.empty()) tasksOfOwner_.erase(it);
}

void Scheduler::CancelTask(Task& task) {
  if (task.cancelled) return;
  task.cancelled = true;
  if (task.slot != kNotPlaced) {
    dues_[task.slot].at = kAlways;
    ending_.push_back(task.slot);
  }
}

void Scheduler::StopRoutines(const Entity& owner) {
  auto it = tasksOfOwner_.find(&owner);
  if (it == tasksOfOwner_.end()) return;
  for (Task* t : it->second) {
    if (t->kind != Task::Kind::Repeat) CancelTask(*t);
  }
}

void Scheduler::CancelRepeats(const Component& owner, const std::string& name) {
  auto it = tasksOfOwner_.find(&owner);
  if (it == tasksOfOwner_.end()) return;
  for (Task* t : it->second) {
    if (t->kind == Task::Kind::Repeat && (name.empty() || t->name == name)) CancelTask(*t);
  }
}

void Scheduler::Cancel(TaskId id) {
  if (auto it = taskById_.find(id); it != taskById_.end()) CancelTask(*it->second);
}

bool Scheduler::IsPending(TaskId id) const {
  auto it = taskById_.find(id);
  return it != taskById_.end() && !it->second->cancelled;
}

int Scheduler::CountRoutines(const Entity& owner) const {
  auto it = tasksOfOwner_.find(&owner);
  if (it == tasksOfOwner_.end()) return 0;
  int count = 0;
  for (const Task* t : it->second) {
    if (!t->cancelled && t->kind != Task::Kind::Repeat) ++count;
  }
  return count;
}

bool Scheduler::Step(Task& task) {
  if (task.cancelled) return true;
  // Most tasks are timers that are not due: settle those before touching their owners. A task of a
  // destroyed or hidden owner never runs, so finding out when it comes due changes nothing.
  if (task.createdFrame >= time_.FrameCount()) return false;  // not in the frame that made it
  if (task.kind != Task::Kind::Routine && time_.Now(task.clock) + kTimeEpsilon < task.due) return false;
  if (task.hasOwner) {
    Entity* owner = task.owner.Get();
    if (!owner || !owner->ActiveInHierarchy()) return true;
  }

  switch (task.kind) {
    case Task::Kind::Delay:
      if (time_.Now(task.clock) + kTimeEpsilon < task.due) return false;
      if (task.action) task.action();
      return true;

    case Task::Kind::Repeat:
      // The world cancels a component's timers the moment the component is destroyed, also when
      // one of its own ticks destroys it.
      while (!task.cancelled && time_.GameTime() + kTimeEpsilon >= task.due) {
        task.due += task.interval;
        task.action();
      }
      return task.cancelled;

    case Task::Kind::Routine: {
      RoutineWait& wait = task.wait;
      if (wait.kind == RoutineWait::Kind::Seconds && time_.Now(wait.clock) + kTimeEpsilon < wait.until)
        return false;
      if (wait.kind == RoutineWait::Kind::Until && !(wait.condition && wait.condition())) return false;
      if (!task.resumePoint) task.resumePoint = task.routine.Handle();

      RoutineWait* previousWait = detail::CurrentWait();
      auto* previousPoint = detail::CurrentResumePoint();
      detail::CurrentWait() = &task.wait;
      detail::CurrentResumePoint() = &task.resumePoint;
      task.wait = RoutineWait{};
      task.resumePoint.resume();
      detail::CurrentWait() = previousWait;
      detail::CurrentResumePoint() = previousPoint;

      if (task.routine.Done() || task.cancelled) return true;
      if (task.wait.kind == RoutineWait::Kind::Seconds) task.wait.until = time_.Now(task.wait.clock) + task.wait.seconds;
      return false;
    }
  }
  return true;
}

Scheduler::Due Scheduler::DueOf(const Task& task) {
  if (task.cancelled) return {kAlways, Clock::Game};
  switch (task.kind) {
    case Task::Kind::Delay: return {task.due, task.clock};
    case Task::Kind::Repeat: return {task.due, Clock::Game};
    case Task::Kind::Routine:
      if (task.wait.kind == RoutineWait::Kind::Seconds && task.wait.until >= 0) return {task.wait.until, task.wait.clock};
      return {kAlways, Clock::Game};
  }
  return {kAlways, Clock::Game};
}

void Scheduler::Run() {
  running_ = true;
  for (auto& t : incoming_) {
    t->slot = tasks_.size();
    dues_.push_back(DueOf(*t));
    tasks_.push_back(std::move(t));
  }
  incoming_.clear();

  // Tasks made during this pass wait in incoming_, so tasks_ keeps its size and order (the order
  // they were made in) while it runs. The due ones are picked from the compact array of due times
  // first, then run, asking for the next few ahead: a battle has thousands of timers, and many are
  // due every frame or two.
  dueNow_.clear();
  for (size_t i = 0; i < tasks_.size(); ++i) {
    const Due due = dues_[i];
    if (time_.Now(due.clock) + kTimeEpsilon >= due.at) dueNow_.push_back(i);
  }
  bool finished = false;
  for (size_t k = 0; k < dueNow_.size(); ++k) {
    // What a pass reads of a task lies in its first 72 bytes; the timer's owner is asked for half
    // as far on, once its task is in. A task's step is short, so this pass asks further ahead than
    // the others: at the others' distance the owner's address was read before its task had come.
    if (k + kTaskAhead < dueNow_.size()) PrefetchTwoLines(tasks_[dueNow_[k + kTaskAhead]].get());
    if (k + kTaskAhead / 2 < dueNow_.size())
      if (const Component* owner = tasks_[dueNow_[k + kTaskAhead / 2]]->ownerComponentAddress) Prefetch(owner);
    const size_t i = dueNow_[k];
    Task& task = *tasks_[i];
    if (Step(task)) {
      ending_.push_back(i);  // perhaps again: a cancelled one is listed when cancelled
      task.cancelled = true;
      finished = true;
    }
    dues_[i] = DueOf(task);
  }
  // Every cancelled task goes at the end of a pass in which some task finished.
  if (finished) RemoveEnded();
  running_ = false;
}

void Scheduler::RemoveEnded() {
  for (const size_t i : ending_) {
    std::unique_ptr<Task>& task = tasks_[i];
    if (!task || !task->cancelled) continue;
    Forget(*task);
    taskById_.erase(task->id);
    task.reset();
    dues_[i] = {kNever, Clock::Game};
    ++gaps_;
  }
  ending_.clear();
  if (gaps_ < kMinimumGaps || gaps_ * 4 < tasks_.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (!tasks_[i]) continue;
    tasks_[i]->slot = kept;
    dues_[kept] = dues_[i];
    tasks_[kept++] = std::move(tasks_[i]);
  }
  tasks_.resize(kept);
  dues_.resize(kept);
  gaps_ = 0;
}

}  // namespace lh
