/*
 * Runs the life of entities and components, from creation and waking through the frame loop to
 * destruction. While building_ is above zero, attached components collect in awakeQueue_, and
 * EndBuild wakes them once the tree is complete. Destroy only marks and queues; SweepDestroyed
 * makes the last calls and frees the memory later in Step. The slot lists leave a null where a
 * component is removed, so callbacks can attach or remove components while a list is being walked,
 * and the gaps are closed between walks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateBuilder.h"

namespace lh {

World* World::current_ = nullptr;

World::World(const ComponentRegistry& registry, WorldOptions options)
    : registry_(registry),
      options_(std::move(options)),
      scheduler_(time_),
      random_(options_.seed),
      resources_(options_.resources),
      templates_(resources_, registry_, layers_),
      scenes_(std::make_unique<SceneManager>(*this)) {
  assert(!current_ && "only one world at a time");
  layers_.Load(resources_);
  settings_.Load(resources_);
  texts_.Load(resources_);
  scenes_->Load(resources_);
  // Set only once the loads went through: if one throws, the destructor does not run, and current_
  // would be left pointing at a dead world.
  current_ = this;
}

World::~World() {
  tearingDown_ = true;
  // Entities go before the systems they may use (colliders leave the physics world, and so on).
  while (!roots_.empty()) DestroyNow(*roots_.back());
  // Emptied first, so GetSystem gives null while the systems go one by one, not a pointer to one
  // already destroyed.
  systemsBySlot_.clear();
  while (!systems_.empty()) systems_.pop_back();
  // Cleared last, so the OnDisable and OnDestroy calls above can still use World::Current().
  current_ = nullptr;
}

std::size_t World::NewSystemSlot() {
  // Shared by all worlds of the process, so a kind keeps its number in a later world. Atomic, so
  // kinds first asked for on different threads get different numbers.
  static std::atomic<std::size_t> next{0};
  return next++;
}

World& World::Current() {
  assert(current_ && "no world is running");
  return *current_;
}

bool World::HasCurrent() { return current_ != nullptr; }

Entity& World::CreateEntity(std::string name, Entity* parent) {
  auto entity = std::make_unique<Entity>(*this, std::move(name));
  Entity& ref = *entity;
  entities_.insert(&ref);
  ref.inWorld_ = true;
  ref.parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(entity));
  } else {
    roots_.push_back(std::move(entity));
  }
  // A root has no parent to hide it, so it is treated as standing under an active one.
  ref.RefreshActive(parent ? parent->activeInHierarchy_ : true);
  return ref;
}

Entity* World::Instantiate(const Template& t, Entity* parent) {
  BeginBuild();
  Entity* root = nullptr;
  {
    TemplateBuilder builder(*this, templates_);
    root = builder.Build(t, parent);
  }
  // The builder is gone before this runs Awake. Inside an outer build the count only drops, say
  // from 2 to 1, and waking waits for the outermost end.
  EndBuild();
  return root;
}

Entity* World::Instantiate(std::string_view templatePath, Entity* parent) {
  const Template* t = templates_.FindTemplate(templatePath);
  return t ? Instantiate(*t, parent) : nullptr;
}

void World::OnComponentAttached(Component& c) {
  ++componentsVersion_;
  components_.Add(c);
  // A component without class info joins neither update list, but still gets its Awake and Start.
  const ClassInfoBase::Hooks hooks = c.Info() ? c.Info()->Overrides() : ClassInfoBase::Hooks{};
  if (hooks.update) updaters_.Add(c);
  if (hooks.lateUpdate) lateUpdaters_.Add(c);
  if (building_ > 0) {
    awakeQueue_.push_back(&c);
  } else if (c.GetEntity().ActiveInHierarchy()) {
    ActivateComponent(c);
  }
}

void World::EndBuild() {
  if (--building_ > 0) return;
  std::vector<Component*> queue;
  // Swapped out because an Awake may instantiate a template, whose own build fills awakeQueue_ and
  // empties it again during this loop.
  queue.swap(awakeQueue_);
  for (Component* c : queue) {
    if (c->IsAlive() && c->GetEntity().ActiveInHierarchy()) ActivateComponent(*c);
  }
}

void World::ActivateComponent(Component& c) {
  if (!c.IsAlive()) return;
  // The flag goes up before the call, so an activation that Awake itself sets off does not run it
  // twice.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Asked afresh, as Awake may have destroyed, disabled or hidden the component. enabledCalled_
  // keeps OnEnable to one call until an OnDisable.
  if (c.IsAlive() && c.enabled_ && !c.enabledCalled_ && c.GetEntity().ActiveInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  // Only what is awake, enabled and active waits for its Start; a hidden one joins when shown.
  if (c.IsAlive() && !c.started_ && c.startSlot_ < 0 && c.IsActiveAndEnabled()) startQueue_.Add(c);
}

void World::OnEntityActivated(Entity& entity) {
  ++componentsVersion_;
  if (building_ > 0) return;  // the build's end wakes what is active
  // Components a callback adds are past this count and get activated by OnComponentAttached. The
  // index stays good when the vector reallocates, where an iterator would not.
  const size_t count = entity.components_.size();
  for (size_t i = 0; i < count; ++i) ActivateComponent(*entity.components_[i]);
}

void World::OnEntityDeactivated(Entity& entity) {
  ++componentsVersion_;
  scheduler_.StopRoutines(entity);
  const size_t count = entity.components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *entity.components_[i];
    // OnDisable answers only an earlier OnEnable. awoken_ stays set, so showing the entity again
    // runs OnEnable without a second Awake.
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.OnDisable();
    }
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  if (c.enabled_) {
    if (c.GetEntity().ActiveInHierarchy() && building_ == 0) ActivateComponent(c);
  } else if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void World::MarkDestroyed(Entity& entity) {
  ++componentsVersion_;
  for (auto& c : entity.components_) {
    c->EndLife();
    scheduler_.CancelRepeats(*c);
  }
  for (auto& child : entity.children_) {
    if (child->IsAlive()) MarkDestroyed(*child);
  }
  entity.EndLife();
  entity.TellPlacementBook();
}

void World::Destroy(Entity& entity) {
  // Keeps an entity from being queued twice; one already marked through its parent goes with that
  // parent.
  if (entity.IsDestroyed()) return;
  MarkDestroyed(entity);
  destroyQueue_.push_back(&entity);
}

void World::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  ++componentsVersion_;
  component.EndLife();
  component.GetEntity().TellPlacementBook();
  scheduler_.CancelRepeats(component);
  componentDestroyQueue_.push_back(&component);
}

void World::DestroyNow(Entity& entity) {
  if (!entities_.contains(&entity)) return;
  if (entity.IsAlive()) MarkDestroyed(entity);
  DestroyTree(entity);
}

void World::DestroyTree(Entity& entity) {
  // Last calls first, while the whole tree still exists; then the memory goes in one step.
  std::vector<Entity*> order;
  std::vector<Entity*> stack{&entity};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    order.push_back(e);
    // Pushed in reverse, so the first child is popped first: A with children B and C gives A, B,
    // C, and a parent gets its last calls before its children.
    for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Entity* e : order) {
    scheduler_.StopRoutines(*e);
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component& c = *e->components_[i];
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
      }
      // A component that never woke gets no OnDestroy, such as one on an entity that was never
      // active.
      if (c.awoken_) c.OnDestroy();
    }
  }
  // Detach hands over the owning pointer; resetting it frees the entity with all the descendants
  // it owns.
  if (entities_.contains(&entity)) Detach(entity).reset();
}

std::unique_ptr<Entity> World::Detach(Entity& entity) {
  auto take = [&](std::vector<std::unique_ptr<Entity>>& list) {
    // From the back: teardown and scene loads remove the newest entities first.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &entity; });
    assert(it != list.rend());
    std::unique_ptr<Entity> owned = std::move(*it);
    // The base of a reverse iterator lies one element further on, hence the next: for the last of
    // three, it.base() is the end and std::next(it).base() is index 2.
    list.erase(std::next(it).base());
    return owned;
  };
  auto owned = entity.parent_ ? take(entity.parent_->children_) : take(roots_);
  entity.parent_ = nullptr;
  return owned;
}

void World::AdoptRoot(std::unique_ptr<Entity> entity) { roots_.push_back(std::move(entity)); }

void World::Forget(Entity& entity) { entities_.erase(&entity); }

void World::Forget(Component& c) {
  ++componentsVersion_;
  components_.Remove(c);
  updaters_.Remove(c);
  lateUpdaters_.Remove(c);
  startQueue_.Remove(c);
  c.started_ = true;  // a forgotten component never starts
  std::erase(awakeQueue_, &c);
}

namespace {

/// Walks the live, active entities under `roots` depth-first, in tree order, until `visit` returns
/// true; returns the entity it stopped at, or null. An inactive entity hides its whole subtree.
template <class Visit>
Entity* WalkActive(const std::vector<std::unique_ptr<Entity>>& roots, Visit&& visit) {
  std::vector<Entity*> stack;
  // Reversed because the stack pops from the back, so the first root is visited first.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    if (e->IsDestroyed() || !e->ActiveInHierarchy()) continue;
    if (visit(*e)) return e;
    for (auto it = e->Children().rbegin(); it != e->Children().rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

}  // namespace

Entity* World::Find(std::string_view name) const {
  return WalkActive(roots_, [name](const Entity& e) { return e.Name() == name; });
}

std::vector<Entity*> World::FindWithTag(std::string_view tag) const {
  std::vector<Entity*> found;
  WalkActive(roots_, [&found, tag](Entity& e) {
    if (e.Tag() == tag) found.push_back(&e);
    // Never stops the walk, so it reaches every active entity.
    return false;
  });
  return found;
}

void World::SlotList::Add(Component& c) {
  c.*slot = static_cast<int>(items.size());
  items.push_back(&c);
}

void World::SlotList::Remove(Component& c) {
  const int at = c.*slot;
  if (at >= 0 && at < static_cast<int>(items.size()) && items[at] == &c) {
    // A null instead of an erase keeps the other components' slots and the index of a running loop
    // valid.
    items[at] = nullptr;
    ++removed;
  }
  c.*slot = -1;
}

void World::SlotList::Compact(size_t minimum) {
  // With a minimum of 64 and 300 items, 64 gaps still wait (256 < 300), while 75 reach a quarter
  // and are closed. Items move, so no loop may be walking the list.
  if (removed < minimum || removed * 4 < items.size()) return;
  std::erase(items, nullptr);
  for (size_t i = 0; i < items.size(); ++i) items[i]->*slot = static_cast<int>(i);
  removed = 0;
}

void World::RunStarts() {
  // Only the components waiting when the phase begins start now; later ones wait a frame.
  const size_t count = startQueue_.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = startQueue_.items[i];
    if (!c) continue;
    startQueue_.Remove(*c);  // one that was hidden or switched off since comes back when it is active again
    if (c->started_ || !c->awoken_ || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  // If 5 waited and their Starts queued 2 more, 5 of 7 places are gaps; they close, and the 2 move
  // to slots 0 and 1.
  startQueue_.Compact(1);
}

void World::RunUpdates(bool late) {
  SlotList& list = late ? lateUpdaters_ : updaters_;
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    PrefetchAhead(list.items, i);
    Component* c = list.items[i];
    // The started_ test keeps Update and LateUpdate from running before Start, also for components
    // attached earlier in this frame.
    if (!c || !c->started_ || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void World::SweepDestroyed() {
  // OnDisable and OnDestroy may destroy more; the loop repeats until both queues are empty, so
  // that goes in the same frame.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components) {
      Entity& owner = c->GetEntity();
      if (!entities_.contains(&owner)) continue;  // went with its entity
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [&](const auto& p) { return p.get() == c; });
      if (it == owner.components_.end()) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      Forget(*c);
      owner.components_.erase(it);
    }
    std::vector<Entity*> entities;
    entities.swap(destroyQueue_);
    for (Entity* e : entities) {
      if (entities_.contains(e)) DestroyTree(*e);
    }
  }
}

void World::Compact() {
  components_.Compact(64);
  updaters_.Compact(64);
  lateUpdaters_.Compact(64);
}

// The order matters: time moves first so that every phase sees the same frame time, and Starts run
// before updates so that a component can start and update in one frame. Destroyed objects are
// swept before a pending scene load and before Render.
void World::Step(double unscaledSeconds) {
  time_.BeginFrame(unscaledSeconds);
  for (auto& s : systems_) s->OnPhase(*this, FramePhase::Input);
  mainThread_->Drain();
  RunStarts();
  for (auto& s : systems_) s->OnPhase(*this, FramePhase::Physics);
  RunUpdates(false);
  scheduler_.Run();
  for (auto& s : systems_) s->OnPhase(*this, FramePhase::Tweens);
  RunUpdates(true);
  SweepDestroyed();
  // Start calls queued by the new scene wait for the next frame's RunStarts, so Render comes
  // before them.
  scenes_->ApplyPendingLoad();
  Compact();
  for (auto& s : systems_) s->OnPhase(*this, FramePhase::Render);
}

void World::NotifyAppPause(bool paused) {
  const size_t count = components_.items.size();
  for (size_t i = 0; i < count; ++i) {
    // Hidden and disabled components are told too, once their Awake has run; the systems hear of
    // it after all components.
    if (Component* c = components_.items[i]; c && c->IsAlive() && c->awoken_) c->OnAppPause(paused);
  }
  for (auto& s : systems_) s->OnAppPause(*this, paused);
}

void World::NotifyAppQuit() {
  const size_t count = components_.items.size();
  for (size_t i = 0; i < count; ++i) {
    // Picks its receivers as NotifyAppPause does, and components again come before systems.
    if (Component* c = components_.items[i]; c && c->IsAlive() && c->awoken_) c->OnAppQuit();
  }
  for (auto& s : systems_) s->OnAppQuit(*this);
}

}  // namespace lh
