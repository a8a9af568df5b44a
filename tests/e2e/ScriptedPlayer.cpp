/*
 * Plays a battle by reading its live state and answering with input events. Act is meant to run
 * before each game step and starts at most one gesture per call: it picks a target in world units,
 * Tap or Drag converts the points to the screen, and Send stamps and queues the events. While
 * events are pending or the pointer is held, Act does nothing, so gestures do not overlap.
 */
#include "tests/e2e/ScriptedPlayer.h"

#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "battle/LaneController.h"
#include "battle/cards/UnitSelect.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The first unit card of the bar.
UnitSelect* FirstCard() {
  const GameplayController* gameplay = Master::Gameplay.Get();
  Entity* grid = gameplay ? Master::GetChildByName(gameplay->gameplayRoot.Get(), "UnitSelectGrid") : nullptr;
  if (!grid) return nullptr;
  // Children without a UnitSelect are passed over, so the card need not be the grid's first child.
  for (const auto& child : grid->Children())
    if (auto* card = child->GetComponent<UnitSelect>()) return card;
  return nullptr;
}

/// The leftmost free build position of lane 1.
Entity* FreePosition() {
  const LaneController* lanes = Master::Lane.Get();
  if (!lanes) return nullptr;
  Entity* best = nullptr;
  for (const auto& spot : lanes->listUnitAtPosition) {
    Entity* position = spot.position.Get();
    if (!position || lanes->GetUnitAtPosition(position)) continue;
    // The strict comparison keeps the earlier listed position when two share the same x.
    if (!best || position->Position().x < best->Position().x) best = position;
  }
  return best;
}

}  // namespace

Vec2 ScriptedPlayer::ToScreen(Vec2 world) const { return Master::UIGameplay->camera->WorldToVirtualPoint(world); }

void ScriptedPlayer::Send(std::vector<InputEvent> events) {
  const double next = world_.GetTime().RealTimeSinceStartup() + kFrame;
  // Overwrites the zero times the callers put in. Three events go out 1, 2 and 3 frames from now,
  // in the order of the list.
  for (size_t i = 0; i < events.size(); ++i) events[i].time = next + static_cast<double>(i) * kFrame;
  world_.GetSystem<InputSystem>()->Replay(std::move(events));
  ++gestures_;
}

void ScriptedPlayer::Tap(Vec2 at) {
  const Vec2 p = ToScreen(at);
  Send({{0, InputEvent::Kind::Down, p, {}}, {0, InputEvent::Kind::Up, p, {}}});
}

void ScriptedPlayer::Drag(Vec2 from, Vec2 to, int moves) {
  std::vector<InputEvent> events{{0, InputEvent::Kind::Down, ToScreen(from), {}}};
  for (int i = 1; i <= moves; ++i) {
    // Interpolates in world units and converts each point on its own. A drag of 12 moves makes 14
    // events, the last move and the release both at the target.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    events.push_back({0, InputEvent::Kind::Move, ToScreen(from + (to - from) * t), {}});
  }
  events.push_back({0, InputEvent::Kind::Up, ToScreen(to), {}});
  Send(std::move(events));
}

void ScriptedPlayer::Act() {
  const InputSystem* input = world_.GetSystem<InputSystem>();
  if (!Master::isGameStart || Master::isLevelComplete || input->PendingScriptEvents() > 0 || input->PointerHeld())
    return;
  UnitSelect* card = FirstCard();

  if (plan_ == Plan::Yield) {
    // Nothing is marked as done here, so the drag is tried again on later calls until the card can
    // be selected.
    if (yielded_ || !card || !card->isCanSelect) return;
    // Let go of the dragged unit above the lane, where no build position is.
    Entity* spot = FreePosition();
    if (!spot) return;
    Drag(card->GetEntity().Position(), spot->Position() + Vec2{0, 0.4f}, 8);
    yielded_ = true;
    return;
  }

  // A unit asking for a reload comes first: a unit without ammunition defends nothing.
  for (UnitController* unit : world_.FindComponents<UnitController>()) {
    // A unit already reloading is left out, so it is not tapped a second time.
    if (unit->status.IsActive && !unit->action.Reload && unit->reloadAlert && unit->reloadAlert->ActiveSelf()) {
      // Aims 15/360, about 0.04 world units, above the unit's own position.
      Tap(unit->GetEntity().Position() + Vec2{0, 15.0f / 360});
      return;
    }
  }
  // As a player reads the gold counter: only a card that can be paid for now.
  if (card && card->isCanSelect && !card->isCountingdown && Master::Gameplay->gold >= card->unitData.Price) {
    // With every position taken, control falls through to the coins even though the card could be
    // paid for.
    if (Entity* spot = FreePosition()) {
      Drag(card->GetEntity().Position(), spot->Position(), 12);
      return;
    }
  }
  for (GoldDrop* coin : world_.FindComponents<GoldDrop>()) {
    // A coin that still has a Rigidbody has not come to rest yet, and one being collected needs no
    // further tap.
    if (!coin->IsCollecting() && !coin->GetEntity().GetComponent<Rigidbody>()) {
      Tap(coin->GetEntity().Position());
      return;
    }
  }
}

}  // namespace lh::test
