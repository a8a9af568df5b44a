#pragma once
// An entity of the scene tree: name, tag, layer, active flag, transform, ordered children and
// components. An entity owns its children and its components; the world owns the roots.

#include <any>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class World;
class Entity;

/// Told when the world position of an entity it watches may have changed: the entity's own local
/// values, its parent or an ancestor's changed. Told once until the entity's world matrix is next
/// read (WorldMatrix), so a watcher reads it when it takes note of where the entity is.
class MoveWatcher {
 public:
  virtual void OnMoved(Entity& entity) = 0;

 protected:
  ~MoveWatcher() = default;
};

/// Keeps something made from where entities are, their layers and whether they are active (the
/// physics world: the boxes of their colliders), each entity it keeps under a slot number. Told,
/// possibly more than once, each time any of these may have changed for such an entity: its own or
/// an ancestor's local values or parent, its layer, its activity, the end of its life or of one of
/// its components. Entities it does not keep pay one null test.
class PlacementBook {
 public:
  virtual void OnPlacementChanged(std::uint32_t slot) = 0;

 protected:
  ~PlacementBook() = default;
};

class Entity : public Object {
 public:
  Entity(World& world, std::string name);
  ~Entity() override;

  World& GetWorld() const { return *world_; }
  Handle<Entity> GetHandle() { return Handle<Entity>(this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer index 0..31 (see the world's layer names).
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// True once Destroy or DestroyNow was called; queries skip such entities.
  bool IsDestroyed() const { return !IsAlive(); }

  // Transform. Local values are relative to the parent; world values through the parent chain.
  // The world matrix is kept until the entity or an ancestor changes its local values or parent.
  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    TransformChanged();
  }
  /// Degrees, counter-clockwise.
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation_)) return;
    localRotation_ = degrees;
    TransformChanged();
  }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    TransformChanged();
  }
  Affine2 LocalMatrix() const { return Affine2::FromTRS(localPosition_, localRotation_, localScale_); }
  Affine2 WorldMatrix() const {
    if (!worldValid_) RefreshWorldMatrix();
    return worldMatrix_;
  }
  Vec2 Position() const { return parent_ ? parent_->WorldMatrix().Apply(localPosition_) : localPosition_; }
  void SetPosition(Vec2 world) { SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world); }
  /// The one watcher of this entity's moves, or null.
  void WatchMoves(MoveWatcher* watcher) { moveWatcher_ = watcher; }
  MoveWatcher* MoveWatcherOf() const { return moveWatcher_; }
  /// The book that keeps this entity's placement under `slot` (see PlacementBook), or null.
  void KeepPlacementIn(PlacementBook* book, std::uint32_t slot) {
    placementBook_ = book;
    placementSlot_ = slot;
  }
  PlacementBook* PlacementBookOf() const { return placementBook_; }
  std::uint32_t PlacementSlot() const { return placementSlot_; }
  /// Scale of the entity in world units (product of the scales up the chain).
  Vec2 WorldScale() const;
  float WorldRotation() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

  // Tree.
  Entity* Parent() const { return parent_; }
  Entity& Root();
  /// Moves the entity under `parent` (null: a root). Keeps the local transform unless `keepWorld`.
  void SetParent(Entity* parent, bool keepWorld = false);
  size_t ChildCount() const { return children_.size(); }
  Entity& Child(size_t index) const { return *children_[index]; }
  const std::vector<std::unique_ptr<Entity>>& Children() const { return children_; }
  /// The direct child named `name` that is not destroyed, or null.
  Entity* FindChild(std::string_view name) const;
  /// Follows a path of child names separated by '/' ("Lanes/Lane1"); "" or "." is this entity.
  Entity* FindPath(std::string_view path) const;
  int SiblingIndex() const;
  bool IsDescendantOf(const Entity& ancestor) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  /// Depth-first, this entity first; inactive entities only when `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (child->IsDestroyed()) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) {
      if (!child->IsDestroyed()) child->GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Attaches a component made elsewhere (templates use this).
  Component& Attach(std::unique_ptr<Component> component);

  /// Calls the handler named `message` on every component of this entity that answers it;
  /// components that do not answer are skipped silently.
  void SendMessage(std::string_view message);
  void SendMessage(std::string_view message, const std::any& argument);

  /// Survives scene loads (applies to the entity's root).
  void KeepOnSceneLoad();
  bool IsKeptOnSceneLoad() const { return keepOnSceneLoad_; }

 private:
  friend class World;

  void Dispatch(std::string_view message, const std::any* argument);
  void RefreshActive(bool parentActive);
  /// Equal to the last bit, so that a value set again keeps the matrix made from it (-0 and 0 differ).
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  /// Forgets the kept world matrices of this entity and everything below it. A kept matrix has kept
  /// matrices all the way up, so an entity without one has none below it either and the walk ends
  /// there; and it ends before the children when none of them kept one (a moving character's parts
  /// that nothing looked at are not touched).
  void TransformChanged();
  void RefreshWorldMatrix() const;
  void TellPlacementBook() {
    if (placementBook_) placementBook_->OnPlacementChanged(placementSlot_);
  }

  // What the frame passes read of every entity (the transform chain, the layer, the active flags)
  // comes first, in the first cache line or two.
  World* world_;
  Entity* parent_ = nullptr;
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  int layer_ = 0;
  mutable bool worldValid_ = false;  // worldMatrix_ holds the world matrix
  mutable bool childKept_ = false;   // some child may hold its world matrix (none does when false)
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the entity joins the world's tree
  bool keepOnSceneLoad_ = false;
  bool inWorld_ = false;             // the world has seen it (roots list or a parent in the tree)
  mutable Affine2 worldMatrix_;
  MoveWatcher* moveWatcher_ = nullptr;
  PlacementBook* placementBook_ = nullptr;
  std::uint32_t placementSlot_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Entity>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lh
