/*
 * Keeps a box collider registered with the world's physics and tells it when size, offset or
 * enabled state changes through these methods; the world box is not stored here but worked out
 * from the entity's transform on each call.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

void BoxCollider::Describe(ClassInfo<BoxCollider>& c) {
  c.Field("size", &BoxCollider::size_);
  c.Field("offset", &BoxCollider::offset_);
  c.Field("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::Awake() {
  if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->Add(*this);
}

void BoxCollider::OnEnable() { PlacementChanged(); }

void BoxCollider::OnDisable() { PlacementChanged(); }

void BoxCollider::OnDestroy() {
  if (physics_) physics_->Remove(*this);
}

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  PlacementChanged();
}

void BoxCollider::SetOffset(Vec2 offset) {
  offset_ = offset;
  PlacementChanged();
}

void BoxCollider::PlacementChanged() {
  // Null before Awake, after removal and in a world without physics; the setters then only store
  // their value.
  if (physics_) physics_->ColliderChanged(*this);
}

Rect BoxCollider::WorldBox() const {
  const Affine2 m = GetEntity().WorldMatrix();
  const float hx = std::abs(size_.x) / 2;
  const float hy = std::abs(size_.y) / 2;
  // Half extents of the transformed rectangle, projected on the world axes.
  const float ex = std::abs(m.a) * hx + std::abs(m.c) * hy;
  // A 4 by 2 box turned 90 degrees has hx 2, hy 1 and gets ex 1, ey 2.
  const float ey = std::abs(m.b) * hx + std::abs(m.d) * hy;
  return {m.Apply(offset_), {2 * ex, 2 * ey}};
}

bool BoxCollider::TakesPart() const { return IsAlive() && IsActiveAndEnabled(); }

int BoxCollider::Layer() const { return GetEntity().Layer(); }

}  // namespace lh
