#pragma once
// Turns the primary pointer into presses and clicks on UI colliders. Through every event camera
// (EventCamera), highest depth first, it finds the colliders under the pointer on the layers that
// camera draws (a physics point query, as a ray into the screen); of those it takes the top-most by
// draw order (panel depth, then widget depth; a tie goes to the collider that joined last), skipping
// colliders whose widget is clipped away at that point. The first camera with a hit wins, so a
// touch blocker over the dialogs swallows what lies behind them.
//
// Messages, to every component of the entity that answers them:
//   "OnPress" (bool)   true when the press begins on it, false when the press ends
//   "OnClick"          when the press ends over the same entity and was not taken by a drag scroll
//   "OnDrag" (Vec2)    each frame the held pointer moves, the movement in world units
// A press that moves further than `dragThreshold` inside a DragScroll scrolls it and clicks nothing.
//
// It runs in the physics phase, after the input has been read and the new components have started.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/InputSystem.h"

namespace lh {

class Camera;
class Entity;
class EventCamera;

class UiEventSystem : public WorldSystem {
 public:
  explicit UiEventSystem(World& world) : world_(world) {}

  /// Virtual pixels a press may move before it counts as a drag.
  float dragThreshold = 12;

  void OnPhase(World& world, FramePhase phase) override;
  /// Handles one frame's pointer state (OnPhase passes the input system's).
  void Process(const PointerState& pointer);

  /// The top-most UI collider's entity at a window point, or null; `through` gets its camera.
  Entity* TopMostAt(Vec2 windowPoint, Camera** through = nullptr) const;
  /// The event cameras, highest depth first.
  std::vector<Camera*> EventCameras() const;

  /// The entity under the held (or just released) pointer this frame, or null.
  Entity* Hovered() const { return hovered_.Get(); }
  /// The entity the held press began on, or null.
  Entity* Pressed() const { return pressed_.Get(); }
  /// True while the held pointer is over a UI collider.
  bool IsPointerOverUi() const { return Hovered() != nullptr; }
  /// The pointer in world units, through the camera of the press (or of the last hit).
  Vec2 PointerWorld() const { return pointerWorld_; }

 private:
  Vec2 WorldThrough(const Camera* camera, Vec2 windowPoint) const;

  World& world_;
  Handle<Entity> hovered_;
  Handle<Entity> pressed_;
  Handle<Camera> camera_;
  Vec2 pressVirtual_;
  Vec2 pointerWorld_;
  bool scrolling_ = false;
  // The event camera markers as last looked up, kept while the world's live components stay the
  // same: a press is looked up every frame it is held, and the look-up walks every component.
  mutable std::vector<EventCamera*> markers_;
  mutable std::uint64_t markersVersion_ = ~std::uint64_t{0};
};

}  // namespace lh
