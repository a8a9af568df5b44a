#pragma once
// A simple moving body: gravity and added forces change its velocity, the velocity moves its
// entity's world position, once per physics step of game time. Bodies do not push each other;
// their colliders only report contacts.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class PhysicsWorld;

enum class ForceMode {
  Force,    ///< acts through the next step that advances game time: Δv = force / mass × step seconds
  Impulse,  ///< changes the velocity at once: Δv = force / mass
};

class Rigidbody : public Component {
 public:
  float mass = 1;          ///< above 0; acceleration = force / mass
  float gravityScale = 1;  ///< share of the world's gravity the body feels (0: none)
  Vec2 velocity;           ///< world units per second

  static void Describe(ClassInfo<Rigidbody>& c);
  /// Joins the world's physics; a mass of 0 or less is an authoring error (DataError).
  void Awake() override;
  void OnDestroy() override;

  /// `force` in world units × mass per second² (Force) or per second (Impulse).
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  /// Forces added and not yet applied by a step.
  Vec2 PendingForce() const { return force_; }
  /// Alive, enabled and on an active entity: only such bodies move.
  bool TakesPart() const { return IsAlive() && IsActiveAndEnabled(); }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* physics_ = nullptr;
  Vec2 force_;
};

}  // namespace lh
