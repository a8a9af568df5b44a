/*
 * Turns pointer input into messages to the entities under the pointer and calls to registered
 * listeners. On each Update, for each of held, pressed and released that applies, it first
 * collects the entities hit through the registered views' cameras and messages them, then runs
 * that type's listeners. The views live in the current GameRegistry, not in the controller, which
 * is why the view functions need no instance. The world positions of the pointer are stored at the
 * end of Update.
 */
#include "core/TouchController.h"

#include <algorithm>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"

namespace lh {

void TouchController::Describe(ClassInfo<TouchController>& c) {}

void TouchController::Awake() {
  // The first controller to awake takes the place; a later one does not replace it.
  if (!Master::Touch) Master::Touch = this;
}

void TouchController::Update() {
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (!input) return;
  isTouching = input->PointerHeld();
  // Three separate tests, not a chain, so one frame can send several messages; held is handled
  // before pressed and released.
  if (input->PointerHeld()) {
    SendMessengerToEntitiesAtMousePosition("OnTouching");
    RunEvent(TouchType::Touching);
  }
  if (input->PointerDown()) {
    SendMessengerToEntitiesAtMousePosition("OnTouchIn");
    RunEvent(TouchType::TouchIn);
  }
  if (input->PointerUp()) {
    SendMessengerToEntitiesAtMousePosition("OnTouchUp");
    RunEvent(TouchType::TouchUp);
  }
  // Runs last, so the messages and listeners above still see the positions stored by an earlier
  // call.
  GetMousePosition();
}

// Returns the live list, so adding and removing through the reference changes what RunEvent walks.
std::vector<TouchEvent>& TouchController::Events(TouchType touchType) {
  switch (touchType) {
    case TouchType::TouchIn:
      return TouchInEvents;
    case TouchType::TouchUp:
      return TouchUpEvents;
    case TouchType::Touching:
      break;
  }
  return TouchingEvents;
}

void TouchController::AddTouchEvent(TouchType touchType, TouchEvent ev) {
  auto& list = Events(touchType);
  // A listener already in the list is not added again, so it runs once per event and one removal
  // is enough.
  if (std::find(list.begin(), list.end(), ev) == list.end()) list.push_back(std::move(ev));
}

void TouchController::RemoveTouchEvent(TouchType touchType, const TouchEvent& ev) {
  auto& list = Events(touchType);
  if (auto it = std::find(list.begin(), list.end(), ev); it != list.end()) list.erase(it);
}

void TouchController::RunEvent(TouchType touchType) {
  auto& list = Events(touchType);
  // By index over the live list: a listener may add or remove listeners while the list runs.
  for (size_t i = 0; i < list.size(); ++i) {
    // Copied before the call, because the listener may change the list, and that could move or
    // destroy the element being run.
    const TouchEvent ev = list[i];
    ev();
  }
}

void TouchController::SetView(TouchViewKind kind, Component& screen, const TouchView& view) {
  if (GameRegistry* registry = GameRegistry::Current())
    registry->touchViews[static_cast<size_t>(kind)] = TouchViewSlot{&screen, &view};
}

void TouchController::ClearView(TouchViewKind kind) {
  // Empties the slot whichever screen filled it.
  if (GameRegistry* registry = GameRegistry::Current()) registry->touchViews[static_cast<size_t>(kind)] = {};
}

Camera* TouchController::ViewCamera(TouchViewKind kind) {
  const GameRegistry* registry = GameRegistry::Current();
  const TouchView* view = registry ? registry->touchViews[static_cast<size_t>(kind)].Get() : nullptr;
  // Null when there is no registry, no view of this kind, or a view without a camera at the
  // moment.
  return view ? view->TouchCamera() : nullptr;
}

std::vector<Camera*> TouchController::Cameras() const {
  std::vector<Camera*> cameras;
  for (TouchViewKind kind : {TouchViewKind::Battle, TouchViewKind::BattleHud, TouchViewKind::Menu})
    if (Camera* camera = ViewCamera(kind)) cameras.push_back(camera);
  return cameras;
}

Vec2 TouchController::PointerWindowPosition() const {
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  return input ? input->PointerWindowPosition() : Vec2{};
}

// Returns the member list, which the next call clears and refills; copy it to keep the result.
const std::vector<Handle<Entity>>& TouchController::GetEntitiesAtMousePosition() {
  listEntitiesAtMousePosition.clear();
  const PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
  if (!physics) return listEntitiesAtMousePosition;
  const Vec2 pointer = PointerWindowPosition();
  for (Camera* camera : Cameras()) {
    // Each camera maps the same window point to its own world point, so the physics world is asked
    // once per camera.
    for (BoxCollider* collider : physics->PointHits(camera->ScreenToWorldPoint(pointer))) {
      Entity* e = &collider->GetEntity();
      // An entity with several colliders, or one hit through two cameras, is listed once and so
      // gets each message once.
      const bool known = std::any_of(listEntitiesAtMousePosition.begin(), listEntitiesAtMousePosition.end(),
                                     [e](const Handle<Entity>& h) { return h.Get() == e; });
      if (!known) listEntitiesAtMousePosition.push_back(e);
    }
  }
  return listEntitiesAtMousePosition;
}

void TouchController::SendMessengerToEntitiesAtMousePosition(std::string_view message) {
  GetEntitiesAtMousePosition();
  // One active entity with kBlockTouchName anywhere in its name blocks the whole list, wherever it
  // stands in it and whichever camera found it. Only entities tagged kCanNotBeBlockTouchTag still
  // get the message.
  const bool blocked = std::any_of(listEntitiesAtMousePosition.begin(), listEntitiesAtMousePosition.end(),
                                   [](const Handle<Entity>& h) {
                                     const Entity* e = h.Get();
                                     return e && e->ActiveSelf() && e->Name().find(kBlockTouchName) != std::string::npos;
                                   });
  // A handler may destroy entities of the list; their handles then read as empty.
  const auto hits = listEntitiesAtMousePosition;
  // Walks the copy, because a handler that calls GetEntitiesAtMousePosition would clear the member
  // list in mid-loop.
  for (const Handle<Entity>& h : hits) {
    Entity* e = h.Get();
    if (!e) continue;
    if (!blocked || e->CompareTag(kCanNotBeBlockTouchTag)) e->SendMessage(message);
  }
}

void TouchController::GetMousePosition() {
  const Vec2 pointer = PointerWindowPosition();
  // Without a camera for the view, the position keeps its last value.
  if (Camera* camera = ViewCamera(TouchViewKind::Battle)) mousePositionGameplay = camera->ScreenToWorldPoint(pointer);
  if (Camera* camera = ViewCamera(TouchViewKind::BattleHud)) mousePositionUI = camera->ScreenToWorldPoint(pointer);
  // The menu's camera wins over the battle HUD's when a menu screen is registered.
  if (Camera* camera = ViewCamera(TouchViewKind::Menu)) mousePositionUI = camera->ScreenToWorldPoint(pointer);
}

}  // namespace lh
