#include "app/sim/Hand.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"

namespace lh::sim {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

Vec2 WholePixel(Vec2 virtualPoint) { return {std::round(virtualPoint.x), std::round(virtualPoint.y)}; }

bool Hand::Free() const {
  const InputSystem* input = world_.GetSystem<InputSystem>();
  return !held_ && input->PendingScriptEvents() == 0 && !input->PointerHeld();
}

void Hand::Send(std::vector<InputEvent> events) {
  // From the next frame on, one event a frame: the input system applies at most one press or
  // release a frame anyway, and the moves of a drag are seen frame by frame as a finger's are.
  const double next = world_.GetTime().RealTimeSinceStartup() + kFrame;
  for (size_t i = 0; i < events.size(); ++i) events[i].time = next + static_cast<double>(i) * kFrame;
  world_.GetSystem<InputSystem>()->Replay(std::move(events));
}

void Hand::Tap(Vec2 at) {
  at = WholePixel(at);
  Send({{0, InputEvent::Kind::Down, at, {}}, {0, InputEvent::Kind::Up, at, {}}});
  ++gestures_;
}

void Hand::Drag(Vec2 from, Vec2 to, int moves) {
  from = WholePixel(from);
  to = WholePixel(to);
  std::vector<InputEvent> events{{0, InputEvent::Kind::Down, from, {}}};
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    events.push_back({0, InputEvent::Kind::Move, WholePixel(from + (to - from) * t), {}});
  }
  events.push_back({0, InputEvent::Kind::Up, to, {}});
  Send(std::move(events));
  ++gestures_;
}

void Hand::Press(Vec2 at) {
  heldAt_ = WholePixel(at);
  Send({{0, InputEvent::Kind::Down, heldAt_, {}}});
  held_ = true;
  ++gestures_;
}

void Hand::Release() {
  if (!held_) return;
  Send({{0, InputEvent::Kind::Up, heldAt_, {}}});
  held_ = false;
}

}  // namespace lh::sim
