#pragma once
// Components: behaviour attached to an entity.
//
// Lifecycle, in the order the engine calls the hooks (a probe test records them and checks this):
//
//   1. Awake        once, when the component is created on an entity that is active in the
//                   hierarchy; for an inactive entity, on its first activation. For a template,
//                   after the whole tree is built and every field and reference is set.
//   2. OnEnable     after Awake, and each time the component becomes enabled and active again.
//   3. Start        once, before the component's first Update, in the frame's start phase: a
//                   component created during a frame starts in the next frame.
//   4. Update       each frame while enabled and active.
//      (physics contacts are delivered before Update: OnContactEnter / OnTriggerEnter, to both sides)
//   5. LateUpdate   each frame after every Update, the scheduler and the tweens.
//   6. OnAppPause(true/false), OnAppQuit   when the app goes to the background, returns, or quits.
//   7. OnDisable    when the component stops being enabled and active (also before destruction).
//   8. OnDestroy    when the component is destroyed: at the end of the frame of the Destroy call,
//                   or at once for DestroyNow.
//
// One frame: input → results of worker threads → Start → physics step and contact events → Update →
// scheduler (due timers and routines) → tweens → LateUpdate → deferred destroys → scene change →
// render.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefetch.h"

namespace lh {

class Entity;
class World;
class ClassInfoBase;

class Component : public Object {
 public:
  ~Component() override = default;

  Entity& GetEntity() const { return *entity_; }
  World& GetWorld() const;
  /// The reflection table of the component's class, or null for an unregistered class.
  const ClassInfoBase* Info() const { return info_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its entity active in the hierarchy. Read from the component alone: the frame passes
  /// ask it of thousands of components, and the entity's own flag would cost another cache line each.
  bool IsActiveAndEnabled() const { return enabled_ && entityActive_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  /// A solid contact with `other` began.
  virtual void OnContactEnter(Entity& other) {}
  /// A contact with `other` began where at least one side is a trigger.
  virtual void OnTriggerEnter(Entity& other) {}
  virtual void OnAppPause(bool paused) {}
  virtual void OnAppQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Entity;
  friend class World;

  Entity* entity_ = nullptr;
  const ClassInfoBase* info_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool entityActive_ = false;   // the entity's ActiveInHierarchy(), kept up to date by the entity
  int worldIndex_ = -1;   // slot in the world's list of every component
  int updateSlot_ = -1;   // slot in the world's list of components with an Update, or -1
  int lateSlot_ = -1;     // slot in the world's list of components with a LateUpdate, or -1
  int startSlot_ = -1;    // slot in the world's list of components waiting for Start, or -1
};

/// In a pass over `list` at `i` that reads the components alone: asks for the component a few
/// places on (its first two cache lines: the engine's fields and a component's own per-frame state,
/// which comes first). Gaps are null.
template <class T>
LH_PREFETCH_HELPER void PrefetchComponentsAhead(const std::vector<T*>& list, std::size_t i) {
  if (i + kPrefetchAhead < list.size())
    if (const T* ahead = list[i + kPrefetchAhead]) PrefetchTwoLines(ahead);
}

/// The same and, half as far on, the first two lines of the component's entity (the transform and
/// the world matrix), which an update that moves its character reads.
template <class T>
LH_PREFETCH_HELPER void PrefetchAhead(const std::vector<T*>& list, std::size_t i) {
  PrefetchComponentsAhead(list, i);
  if (i + kPrefetchAhead / 2 < list.size())
    if (const T* next = list[i + kPrefetchAhead / 2]) PrefetchTwoLines(&next->GetEntity());
}

}  // namespace lh
