#pragma once
// An axis-aligned box on an entity that touches other boxes and is found by ray casts and overlap
// queries. Its layer is its entity's layer; it takes part while the component is enabled and its
// entity is active. Contacts are reported to every component of both entities (see PhysicsWorld).

#include <cstddef>
#include <cstdint>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class PhysicsWorld;

class BoxCollider : public Component {
 public:
  /// A trigger reports OnTriggerEnter instead of OnContactEnter, to both sides of its contacts.
  bool isTrigger = false;

  static void Describe(ClassInfo<BoxCollider>& c);
  /// Joins the world's physics (when the world has it).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Leaves it; safe at any moment, contact callbacks included.
  void OnDestroy() override;

  /// Full width and height, in the entity's local units (virtual pixels under a scaled root).
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  /// Centre of the box relative to the entity, local units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// The box in world units: the local box through the entity's world transform (scale and parents
  /// included). A turned entity gets the upright box around its turned rectangle.
  Rect WorldBox() const;
  /// Alive, enabled and on an active entity: only such colliders touch or are found.
  bool TakesPart() const;
  /// The entity's physics layer, 0..31.
  int Layer() const;
  /// Order in which colliders joined the physics world (1 for the first); queries without a
  /// distance list their hits by it.
  std::uint32_t Serial() const { return serial_; }

 private:
  friend class PhysicsWorld;

  /// Its box or part-taking may have changed: the physics world looks at it again next step.
  void PlacementChanged();

  Vec2 size_{1, 1};
  Vec2 offset_;
  PhysicsWorld* physics_ = nullptr;
  std::uint32_t serial_ = 0;
  std::uint32_t ticket_ = 0;    // its entry in the physics world's table of proxy places, when not pending
  std::uint32_t slot_ = 0;      // its entity's slot in the physics world's book of placements, when not pending
  bool pending_ = false;        // joined while the world was locked; gets its place after the step
};

}  // namespace lh
