/*
 * Eases an entity toward `target` and switches itself off on arrival. Begin sets the target and
 * enables the component, Update takes one step per frame, and Shift applies it while holding a
 * panel's clip window in place.
 */
#include "engine/ui/SpringMover.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"

namespace lh {
namespace {
/// Closer than this (local units) counts as arrived.
constexpr float kArrived = 0.01f;
}  // namespace

void SpringMover::Describe(ClassInfo<SpringMover>& c) {
  c.Field("target", &SpringMover::target);
  c.Field("strength", &SpringMover::strength);
  c.Field("ignoreTimeScale", &SpringMover::ignoreTimeScale);
  c.Field("startMoving", &SpringMover::startMoving);
}

SpringMover& SpringMover::Begin(Entity& entity, Vec2 target, float strength) {
  auto* mover = entity.GetComponent<SpringMover>();
  if (!mover) {
    mover = &entity.AddComponent<SpringMover>();
  }
  mover->target = target;
  mover->strength = strength;
  // Needed for a new mover, which Awake may have disabled, and for one that has already arrived.
  mover->SetEnabled(true);
  return *mover;
}

void SpringMover::Awake() {
  if (!startMoving) SetEnabled(false);
}

void SpringMover::Shift(Entity& entity, Vec2 delta) {
  entity.SetLocalPosition(entity.LocalPosition() + delta);
  auto* panel = entity.GetComponent<Panel>();
  if (!panel) return;
  const Vec2 scale = entity.LocalScale();
  // The offset is in the panel's own units: at scale 2, a move of 10 shifts it by -5. A zero scale
  // leaves that axis alone.
  panel->clipOffset -= Vec2{scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
}

void SpringMover::Update() {
  const Time& time = GetWorld().GetTime();
  const float dt = ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
  Entity& e = GetEntity();
  const Vec2 now = e.LocalPosition();
  // With `strength` 10, a step of 0.1 s leaves e^-1, about 37 of 100 units, however the time is
  // cut into frames.
  const Vec2 next = target + (now - target) * std::exp(-strength * dt);
  const bool arrived = Distance(next, target) < kArrived;
  Shift(e, (arrived ? target : next) - now);
  if (!arrived) return;
  // Disabled before the callback, so that the callback can start the mover again.
  SetEnabled(false);
  if (onFinished) {
    // Runs a copy, so the callback may replace `onFinished` while it is running.
    auto finished = onFinished;
    finished();
  }
}

}  // namespace lh
