#include "engine/platform/FirstFrame.h"

#include <cassert>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace lh {

namespace {

/// Process-wide by nature, as the loader it works around: the state of the one hold.
struct Gate {
  std::mutex mutex;
  std::condition_variable shown;
  bool held = false;
  std::deque<std::function<void()>> later;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

}  // namespace

FirstFrame::Hold::Hold() {
  Gate& gate = TheGate();
  std::lock_guard lock(gate.mutex);
  assert(!gate.held && "one hold at a time");
  gate.held = true;
}

FirstFrame::Hold::~Hold() { Shown(); }

void FirstFrame::Shown() {
  Gate& gate = TheGate();
  std::deque<std::function<void()>> later;
  {
    std::lock_guard lock(gate.mutex);
    if (!gate.held) return;
    gate.held = false;
    later.swap(gate.later);
  }
  gate.shown.notify_all();
  for (auto& job : later) job();
}

bool FirstFrame::Held() {
  Gate& gate = TheGate();
  std::lock_guard lock(gate.mutex);
  return gate.held;
}

bool FirstFrame::RunAfter(std::function<void()> job) {
  Gate& gate = TheGate();
  {
    std::lock_guard lock(gate.mutex);
    if (gate.held) {
      gate.later.push_back(std::move(job));
      return false;
    }
  }
  job();
  return true;
}

void FirstFrame::Wait(const std::atomic<bool>& stop) {
  Gate& gate = TheGate();
  std::unique_lock lock(gate.mutex);
  gate.shown.wait(lock, [&] { return !gate.held || stop.load(); });
}

void FirstFrame::WakeWaiters() {
  Gate& gate = TheGate();
  // Under the lock, so a waiter that has just found its flag unset is asleep before the wake.
  std::lock_guard lock(gate.mutex);
  gate.shown.notify_all();
}

}  // namespace lh
