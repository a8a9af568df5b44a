#pragma once
// Turns the primary pointer (the first finger, or the left mouse button) into messages to the game
// entities under it and into calls of listeners registered for each kind of touch. It is the input
// path for everything that is not a toolkit button: dragging unit and skill cards, tapping coins,
// tapping units. It also keeps the pointer's position in battle world coordinates and in UI
// coordinates for entities that follow the finger. Published in the registry's Touch slot.
//
// Every frame, in this order:
//   1. isTouching = the pointer is held;
//   2. while held (the frame the press begins included): "OnTouching" to the entities under the
//      pointer, then the Touching listeners;
//   3. on the frame the press begins: "OnTouchIn", then the TouchIn listeners;
//   4. on the frame it ends: "OnTouchUp", then the TouchUp listeners;
//   5. the two pointer positions are refreshed, so handlers see the previous frame's positions.
//
// The entities under the pointer are found through the cameras of the screens registered as touch
// views (SetView): the battle, then the battle HUD, then the menu, every collider crossed, each
// entity once. An active entity whose name contains "BlockTouch" blocks the touch: then only entities
// tagged "CanNotBeBlockTouch" get the message. Listeners run whether or not the touch is blocked.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Camera;
class Entity;

/// A listener of one kind of touch: an operation without arguments on an object. Two listeners are
/// equal when they call the same operation on the same object. A listener whose object is gone is
/// skipped.
class TouchEvent {
 public:
  TouchEvent() = default;
  template <class T>
  static TouchEvent Of(T& object, void (T::*operation)()) {
    TouchEvent e;
    e.object_ = &object;
    static_assert(sizeof(operation) <= sizeof(e.operation_), "operation pointer too large");
    std::memcpy(e.operation_.data(), &operation, sizeof(operation));
    if constexpr (std::is_base_of_v<Object, T>) {
      e.life_ = static_cast<const Object&>(object).Life();
      e.hasLife_ = true;
    }
    T* target = &object;
    e.call_ = [target, operation] { (target->*operation)(); };
    return e;
  }

  bool operator==(const TouchEvent& o) const { return object_ == o.object_ && operation_ == o.operation_; }
  /// Set, and its object (when it has a life) still alive.
  bool IsLive() const { return call_ && (!hasLife_ || life_.Current()); }
  void operator()() const {
    if (IsLive()) call_();
  }

 private:
  const void* object_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> operation_{};
  ObjectLife life_;
  bool hasLife_ = false;
  std::function<void()> call_;
};

class TouchController : public Component {
 public:
  enum class TouchType { TouchIn = 0, TouchUp = 1, Touching = 2 };

  static constexpr const char* kBlockTouchName = "BlockTouch";
  static constexpr const char* kCanNotBeBlockTouchTag = "CanNotBeBlockTouch";

  /// The pointer in battle world units (through the battle camera).
  Vec2 mousePositionGameplay;
  /// The pointer in world units through the battle HUD camera, or the menu camera when there is one.
  Vec2 mousePositionUI;
  /// Distinct entities under the pointer at the last dispatch, in hit order.
  std::vector<Handle<Entity>> listEntitiesAtMousePosition;
  std::vector<TouchEvent> TouchInEvents;
  std::vector<TouchEvent> TouchUpEvents;
  std::vector<TouchEvent> TouchingEvents;
  /// The pointer is held in this frame.
  bool isTouching = false;

  static void Describe(ClassInfo<TouchController>& c);
  void Awake() override;
  void Update() override;

  /// Appends `ev` unless an equal listener is already in the list of that type.
  void AddTouchEvent(TouchType touchType, TouchEvent ev);
  /// Removes the equal listener, if present.
  void RemoveTouchEvent(TouchType touchType, const TouchEvent& ev);
  /// Runs every listener of that type, in list order.
  void RunEvent(TouchType touchType);

  /// Rebuilds and returns the list of entities under the pointer.
  const std::vector<Handle<Entity>>& GetEntitiesAtMousePosition();
  /// Rebuilds the hit list and sends `message` to it, or only to the unblockable entities when a
  /// blocker is under the pointer.
  void SendMessengerToEntitiesAtMousePosition(std::string_view message);
  /// Refreshes both pointer positions.
  void GetMousePosition();

  /// `screen` (a component of the screen `view` belongs to) takes touches as the view `kind` until
  /// it is destroyed or another screen takes its place.
  static void SetView(TouchViewKind kind, Component& screen, const TouchView& view);
  /// No screen takes touches as the view `kind`.
  static void ClearView(TouchViewKind kind);
  /// The camera of the view `kind`, or null when no live screen is registered or it has none.
  static Camera* ViewCamera(TouchViewKind kind);

 private:
  std::vector<TouchEvent>& Events(TouchType touchType);
  /// The cameras the hit list looks through, in order: battle, battle HUD, menu.
  std::vector<Camera*> Cameras() const;
  Vec2 PointerWindowPosition() const;
};

}  // namespace lh
