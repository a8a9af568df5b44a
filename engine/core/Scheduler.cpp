#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Entity.h"

namespace lh {
namespace {
// Fixed frame steps add up with rounding errors; a due time this close counts as reached, so that
// 72 frames of 1/60 s make a 1.2 s interval exactly.
constexpr double kTimeEpsilon = 1e-7;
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
  enum class Kind { Delay, Repeat, Routine };
  TaskId id = 0;
  Kind kind = Kind::Delay;
  bool hasOwner = false;
  Handle<Entity> owner;
  const Entity* ownerAddress = nullptr;
  Handle<Component> ownerComponent;
  const Component* ownerComponentAddress = nullptr;
  std::string name;
  Clock clock = Clock::Game;
  double due = 0;
  double interval = 0;
  std::function<void()> action;
  Routine routine;
  std::coroutine_handle<> resumePoint;
  RoutineWait wait;
  std::int64_t createdFrame = 0;
  bool cancelled = false;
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
  task->ownerComponent = Handle<Component>(&owner);
  task->ownerComponentAddress = &owner;
  task->name = std::move(name);
  task->clock = Clock::Game;
  task->due = time_.GameTime() + firstSeconds;
  task->interval = intervalSeconds;
  task->action = std::move(action);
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

void Scheduler::StopRoutines(const Entity& owner) {
  auto it = tasksOfOwner_.find(&owner);
  if (it == tasksOfOwner_.end()) return;
  for (Task* t : it->second) {
    if (t->kind != Task::Kind::Repeat) t->cancelled = true;
  }
}

void Scheduler::CancelRepeats(const Component& owner, const std::string& name) {
  auto it = tasksOfOwner_.find(&owner);
  if (it == tasksOfOwner_.end()) return;
  for (Task* t : it->second) {
    if (t->kind == Task::Kind::Repeat && (name.empty() || t->name == name)) t->cancelled = true;
  }
}

void Scheduler::Cancel(TaskId id) {
  for (auto* list : {&tasks_, &incoming_}) {
    for (auto& t : *list) {
      if (t->id == id) t->cancelled = true;
    }
  }
}

bool Scheduler::IsPending(TaskId id) const {
  for (const auto* list : {&tasks_, &incoming_}) {
    for (const auto& t : *list) {
      if (t->id == id && !t->cancelled) return true;
    }
  }
  return false;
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
  if (task.kind == Task::Kind::Repeat && !task.ownerComponent) return true;

  switch (task.kind) {
    case Task::Kind::Delay:
      if (time_.Now(task.clock) + kTimeEpsilon < task.due) return false;
      if (task.action) task.action();
      return true;

    case Task::Kind::Repeat:
      while (!task.cancelled && task.ownerComponent && time_.GameTime() + kTimeEpsilon >= task.due) {
        task.due += task.interval;
        task.action();
      }
      return task.cancelled || !task.ownerComponent;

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

void Scheduler::Run() {
  running_ = true;
  for (auto& t : incoming_) tasks_.push_back(std::move(t));
  incoming_.clear();
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (Step(*tasks_[i])) tasks_[i]->cancelled = true;
  }
  std::erase_if(tasks_, [this](const std::unique_ptr<Task>& t) {
    if (t->cancelled) Forget(*t);
    return t->cancelled;
  });
  running_ = false;
}

}  // namespace lh
