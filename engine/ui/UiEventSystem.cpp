/*
 * Runs one pointer through a press, drag and release state machine, once per physics phase.
 * Process finds the entity under the pointer with TopMostAt, then sends it messages. The press
 * frame stores the entity, its camera and the starting point; later frames work from these,
 * wherever the pointer has moved to. They are kept as handles and read again each frame, since the
 * entity may vanish during the press.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <any>
#include <climits>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/DragScroll.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace lh {
namespace {

/// Draw order of a collider's entity: its widget's, or its panel's depth below every widget of it.
SortKey OrderOf(const Entity& e) {
  if (const auto* widget = e.GetComponent<Widget>()) return widget->Key();
  const Panel* panel = Panel::Of(e);
  // INT_MIN puts a bare collider under its own panel's widgets yet above lower panels: in a panel
  // of depth 3 it still beats a widget of depth 100 in panel 2.
  return {panel ? panel->depth : 0, INT_MIN};
}

}  // namespace

void UiEventSystem::OnPhase(World& world, FramePhase phase) {
  if (phase != FramePhase::Physics) return;
  if (const auto* input = world.GetSystem<InputSystem>()) Process(input->Pointer());
}

std::vector<Camera*> UiEventSystem::EventCameras() const {
  // Only the list of markers is cached. The enabled flags and camera depths are read on every
  // call, because they can change while the set of components stays the same.
  if (markersVersion_ != world_.ComponentsVersion()) {
    markers_ = world_.FindComponents<EventCamera>();
    markersVersion_ = world_.ComponentsVersion();
  }
  std::vector<Camera*> cameras;
  for (EventCamera* marker : markers_) {
    if (!marker->Enabled()) continue;
    auto* camera = marker->GetEntity().GetComponent<Camera>();
    if (camera && camera->Enabled()) cameras.push_back(camera);
  }
  // Stable, so cameras of equal depth keep the order in which their markers were found.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  return cameras;
}

Vec2 UiEventSystem::WorldThrough(const Camera* camera, Vec2 windowPoint) const {
  return camera ? camera->ScreenToWorldPoint(windowPoint) : windowPoint;
}

Entity* UiEventSystem::TopMostAt(Vec2 windowPoint, Camera** through) const {
  const auto* physics = world_.GetSystem<PhysicsWorld>();
  if (!physics) return nullptr;
  for (Camera* camera : EventCameras()) {
    const Vec2 point = camera->ScreenToWorldPoint(windowPoint);
    Entity* best = nullptr;
    SortKey bestKey;
    for (BoxCollider* collider : physics->PointHits(point, camera->CullingMask())) {
      Entity& e = collider->GetEntity();
      // A clipped widget is passed over rather than blocking, so what lies behind it can still be
      // hit.
      if (const auto* widget = e.GetComponent<Widget>(); widget && !widget->ShowsAt(point)) continue;
      const SortKey key = OrderOf(e);
      if (!best || key >= bestKey) {
        best = &e;
        bestKey = key;
      }
    }
    if (best) {
      // Written only on a hit; on a miss the caller's value stays as it was.
      if (through) *through = camera;
      return best;
    }
  }
  return nullptr;
}

void UiEventSystem::Process(const PointerState& pointer) {
  // A finger hovers nothing: with nothing held and nothing let go there is nothing to look up.
  if (!pointer.held && !pointer.released && !pressed_) {
    hovered_.Reset();
    return;
  }
  Camera* hoverCamera = nullptr;
  Entity* over = TopMostAt(pointer.windowPosition, &hoverCamera);
  hovered_ = over;

  if (pointer.pressed) {
    // Null when the press begins on nothing, so sliding onto a button and letting go there does
    // not click it.
    pressed_ = over;
    camera_ = hoverCamera;
    pressVirtual_ = pointer.position;
    scrolling_ = false;
    pointerWorld_ = WorldThrough(hoverCamera, pointer.windowPosition);
    if (over) over->SendMessage("OnPress", std::any(true));
    // If the pointer went down and up within one frame, the next call finds it no longer held and
    // ends the press there.
    return;
  }

  Entity* pressed = pressed_.Get();
  if (pointer.held && pressed) {
    // Uses the camera of the press, so the movement stays in one world space even when the pointer
    // passes over another camera's colliders.
    const Vec2 now = WorldThrough(camera_.Get(), pointer.windowPosition);
    const Vec2 delta = now - pointerWorld_;
    pointerWorld_ = now;
    // Measured from the press point, not from the last frame: at a threshold of 12, slow steps
    // adding up to 13 start a scroll. Once set, the flag lasts until the next press, so moving
    // back does not bring the click back.
    if (!scrolling_ && Distance(pointer.position, pressVirtual_) > dragThreshold && DragScroll::Of(*pressed)) {
      scrolling_ = true;
    }
    if (delta.x != 0 || delta.y != 0) {
      if (scrolling_) {
        if (DragScroll* scroll = DragScroll::Of(*pressed)) scroll->Drag(delta);
      }
      pressed->SendMessage("OnDrag", std::any(delta));
    }
    return;
  }

  if (pointer.released || !pointer.held) {
    // Cleared before the messages go out, so handlers already see no entity as pressed.
    pressed_.Reset();
    if (!pressed) return;
    pointerWorld_ = WorldThrough(camera_.Get(), pointer.windowPosition);
    pressed->SendMessage("OnPress", std::any(false));
    // The OnPress handler just called may have destroyed the entity, hence the check that it is
    // alive.
    if (!scrolling_ && over == pressed && pressed->IsAlive()) pressed->SendMessage("OnClick");
  }
}

}  // namespace lh
