/*
 * Keeps the entity tree: each entity owns its children and components, and the world is told of
 * changes. World matrices are computed on demand and kept until a transform above or on the entity
 * changes, which TransformChanged passes down the tree. Activity is passed down too, by
 * RefreshActive, with a copy in each component. Messages go through the class tables to the
 * handlers of this entity's components, not to its children.
 */
#include "engine/core/Entity.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ClassInfo.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

Entity::Entity(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Entity::~Entity() {
  // Children go first so that every entity leaves the world's books before its parent.
  children_.clear();
  // Forget takes the component itself, so it has to run before the clear below destroys it.
  for (auto& c : components_) world_->Forget(*c);
  components_.clear();
  world_->Forget(*this);
}

void Entity::RefreshWorldMatrix() const {
  // The parent's first, so that every kept matrix has kept ones above it (TransformChanged relies on it).
  if (parent_) parent_->WorldMatrix();
  // Multiplied from this entity up the chain, in the order the game has always used: the same
  // numbers to the last bit whether the matrix was kept or not.
  Affine2 m = LocalMatrix();
  // Float products depend on their grouping, so starting from the parent's kept matrix could
  // change the last bits.
  for (const Entity* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  worldMatrix_ = m;
  worldValid_ = true;
  if (parent_) parent_->childKept_ = true;
}

// An entity without a kept matrix has no kept ones below it, so the walk can stop there. A second
// move before the matrix is read again therefore tells the watcher nothing.
void Entity::TransformChanged() {
  if (!worldValid_) return;
  worldValid_ = false;
  if (moveWatcher_) moveWatcher_->OnMoved(*this);
  TellPlacementBook();
  if (!childKept_) return;
  childKept_ = false;
  for (const auto& child : children_) child->TransformChanged();
}

void Entity::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  TellPlacementBook();
}

// Multiplies axis by axis and ignores rotation: a local x scale of 3 under a parent's 2 gives 6,
// however the parent is turned.
Vec2 Entity::WorldScale() const {
  Vec2 s = localScale_;
  for (const Entity* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

// A plain sum in degrees, not wrapped: 350 under 20 gives 370.
float Entity::WorldRotation() const {
  float r = localRotation_;
  for (const Entity* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

Entity& Entity::Root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return *e;
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
  if (parent == parent_) return;
  assert(!(parent && (parent == this || parent->IsDescendantOf(*this))) && "an entity cannot move under itself");
  // Read while the old parent is still in place; the keepWorld branch rebuilds the local values
  // from it.
  const Affine2 world = WorldMatrix();
  std::unique_ptr<Entity> self = world_->Detach(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    world_->AdoptRoot(std::move(self));
  }
  // The matrix read above was kept under the old parent, so it and those below must be dropped.
  TransformChanged();
  if (keepWorld) {
    const Affine2 local = parent ? parent->WorldMatrix().Inverse() * world : world;
    localPosition_ = {local.tx, local.ty};
    const Vec2 parentScale = parent ? parent->WorldScale() : Vec2{1, 1};
    const Vec2 worldScale{std::sqrt(world.a * world.a + world.b * world.b),
                          std::sqrt(world.c * world.c + world.d * world.d)};
    // A world scale of 3 under a parent scale of 2 becomes 1.5; a parent scale of 0 gives 0
    // instead of a division by zero.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : 0};
    localRotation_ = std::atan2(world.b, world.a) * 180.0f / 3.14159265358979f -
                     (parent ? parent->WorldRotation() : 0.0f);
    TransformChanged();
  }
  // A root counts as having an active parent.
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

Entity* Entity::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (!c->IsDestroyed() && c->name_ == name) return c.get();
  }
  return nullptr;
}

// Empty parts and "." are skipped, so "a//./b" finds the same entity as "a/b", and an empty path
// gives this entity.
Entity* Entity::FindPath(std::string_view path) const {
  const Entity* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    at = at->FindChild(part);
    if (!at) return nullptr;
  }
  return const_cast<Entity*>(at);
}

int Entity::SiblingIndex() const {
  if (!parent_) return -1;
  for (size_t i = 0; i < parent_->children_.size(); ++i) {
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

bool Entity::IsDescendantOf(const Entity& ancestor) const {
  for (const Entity* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.entity_ = this;
  ref.entityActive_ = activeInHierarchy_;
  // Looked up by the object's real class. One the registry does not know keeps a null table, and
  // Dispatch passes it over.
  if (!ref.info_) ref.info_ = world_->Registry().Find(typeid(ref));
  components_.push_back(std::move(component));
  world_->OnComponentAttached(ref);
  return ref;
}

void Entity::SendMessage(std::string_view message) { Dispatch(message, nullptr); }

void Entity::SendMessage(std::string_view message, const std::any& argument) { Dispatch(message, &argument); }

void Entity::Dispatch(std::string_view message, const std::any* argument) {
  // Handlers may add components; walk the ones present when the message was sent.
  const size_t count = components_.size();
  // Goes by index because a handler that adds a component may reallocate the vector; the second
  // test covers a list that has become shorter.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive() || !c->info_) continue;
    const MessageEntry* entry = c->info_->FindMessage(message);
    if (!entry) continue;
    if (entry->argument != typeid(void)) {
      // The type must match exactly: a float handler sent an int is skipped with a warning, and
      // the next component still gets its turn.
      if (!argument || std::type_index(argument->type()) != entry->argument) {
        Log::Warning("message " + std::string(message) + " to " + name_ + " has the wrong argument type");
        continue;
      }
    }
    entry->call(*c, argument);
  }
}

void Entity::KeepOnSceneLoad() { Root().keepOnSceneLoad_ = true; }

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Outside the world only the flag is stored.
  if (inWorld_) RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && IsAlive();
  // With no change here, the children's state cannot change either, so the walk ends.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Set before the world is told, so IsActiveAndEnabled gives the new answer during that call.
  for (const auto& c : components_) c->entityActive_ = now;
  TellPlacementBook();
  if (now) {
    world_->OnEntityActivated(*this);
  } else {
    world_->OnEntityDeactivated(*this);
  }
  // An index stays usable if the list of children grows during the walk.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

}  // namespace lh
