/*
 * Slides, spins and pulses its entity as its fields ask, and can have it destroyed after a delay.
 * Start sets up what then runs by itself: the direction timer, the scale tweens that start one
 * another, and the delayed destruction. Update does the per-frame part, sliding through ApplyMove
 * and turning through Spin. isMovingToPosition is the latch between them: ApplyMove sets it for
 * the three ToPosition kinds, and Update no longer calls ApplyMove while it is set.
 */
#include "core/MoveObject.h"

#include <cmath>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace lh {

void MoveObject::Describe(ClassInfo<MoveObject>& c) {
  c.Field("isMove", &MoveObject::isMove);
  c.Field("move", &MoveObject::move);
  c.Field("moveSpeed", &MoveObject::moveSpeed);
  c.Field("timeToMoveReverse", &MoveObject::timeToMoveReverse);
  c.Field("timeToMoveToPosition", &MoveObject::timeToMoveToPosition);
  c.Field("toPosition", &MoveObject::toPosition);
  c.Field("isMovingToPosition", &MoveObject::isMovingToPosition);
  c.Field("isMoveRight", &MoveObject::isMoveRight);
  c.Field("isMoveUp", &MoveObject::isMoveUp);
  c.Field("isScale", &MoveObject::isScale);
  c.Field("maxSize", &MoveObject::maxSize);
  c.Field("minSize", &MoveObject::minSize);
  c.Field("time", &MoveObject::time);
  c.Field("isRotation", &MoveObject::isRotation);
  c.Field("rotateDirection", &MoveObject::rotateDirection);
  c.Field("rotateSpeed", &MoveObject::rotateSpeed);
  c.Field("isAutoDestroy", &MoveObject::isAutoDestroy);
  c.Field("timeToDestroy", &MoveObject::timeToDestroy);
}

void MoveObject::Start() {
  World& world = GetWorld();
  // Read before ScaleUp starts changing the scale, because Spin multiplies this value when it
  // turns about X or Y.
  baseScale_ = GetEntity().LocalScale();
  // The direction timer needs a positive period; without one the loops keep their first direction.
  if (timeToMoveReverse > 0) {
    world.GetScheduler().Repeat(*this, "ChangeDirection", timeToMoveReverse, timeToMoveReverse, [this] {
      // Both flags flip together, so one timer serves the horizontal and the vertical loop.
      isMoveRight = !isMoveRight;
      isMoveUp = !isMoveUp;
    });
  }
  if (isScale) ScaleUp();
  if (isAutoDestroy) {
    Entity* self = &GetEntity();
    // The callback holds a handle instead of the raw pointer, because the entity may already be
    // gone when the wait ends.
    Handle<Entity> handle(self);
    Master::WaitAndDo(
        timeToDestroy,
        [handle] {
          if (Entity* e = handle.Get()) e->GetWorld().Destroy(*e);
        },
        self, false);
  }
}

// The repeating callback captures this, so it must not outlive the component.
void MoveObject::OnDestroy() { GetWorld().GetScheduler().CancelRepeats(*this); }

void MoveObject::ScaleUp() {
  Tween::Scale(GetEntity(), maxSize, time).OnComplete([this] { ScaleDown(); });
}

void MoveObject::ScaleDown() {
  Tween::Scale(GetEntity(), minSize, time).OnComplete([this] {
    // isScale is tested again only here, so clearing it mid-cycle lets the cycle finish and the
    // scale comes to rest at minSize.
    if (isScale) ScaleUp();
  });
}

void MoveObject::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  // With moveSpeed 200 and a frame of 0.02 s the step is 200 × 0.02 / 100 = 0.04 units.
  if (isMove && !isMovingToPosition) ApplyMove(moveSpeed * dt / 100.0f);
  if (isRotation) Spin(rotateSpeed * dt * 20.0f);
}

void MoveObject::ApplyMove(float step) {
  Entity& e = GetEntity();
  // Steps are along the entity's own axes (turned with it), in its parent's units.
  const float rad = e.LocalRotation() * 3.14159265358979f / 180.0f;
  auto translate = [&](Vec2 own) {
    const Vec2 turned{own.x * std::cos(rad) - own.y * std::sin(rad), own.x * std::sin(rad) + own.y * std::cos(rad)};
    e.SetLocalPosition(e.LocalPosition() + turned);
  };
  switch (move) {
    case Move::Horizontal:
      translate({step, 0});
      break;
    case Move::LoopHorizontal:
      translate({isMoveRight ? step : -step, 0});
      break;
    case Move::Vertical:
      translate({0, step});
      break;
    case Move::LoopVertical:
      translate({0, isMoveUp ? step : -step});
      break;
    case Move::ToPosition:
    case Move::ToPositionLoop: {
      // Latched on the first call, so later frames do not start a second tween on the same entity.
      isMovingToPosition = true;
      const Entity* target = toPosition.Get();
      if (!target) break;
      Tween& glide = Tween::Move(e, target->Position(), timeToMoveToPosition);
      if (move == Move::ToPositionLoop) glide.SetEase(Ease::OutQuint).SetLoops(kGlideLoops, LoopType::Restart);
      break;
    }
    case Move::ToPositionLoopFromStart:
      isMovingToPosition = true;
      translate({step, 0});
      break;
  }
}

void MoveObject::Spin(float degrees) {
  Entity& e = GetEntity();
  if (rotateDirection == RotateDirection::Z) {
    e.SetLocalRotation(e.LocalRotation() + degrees);
    return;
  }
  turned_ += degrees;
  // Applied to the stored base scale, not the current one, so the factor does not compound from
  // frame to frame. At 60 degrees the cosine 0.5 halves the axis, at 90 it is flat, and beyond
  // that the negative factor mirrors the picture.
  const float squash = std::cos(turned_ * 3.14159265358979f / 180.0f);
  Vec2 scale = e.LocalScale();
  if (rotateDirection == RotateDirection::X) {
    scale.y = baseScale_.y * squash;
  } else {
    scale.x = baseScale_.x * squash;
  }
  e.SetLocalScale(scale);
}

}  // namespace lh
