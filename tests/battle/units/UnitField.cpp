/*
 * Sets up a battle with almost nothing in it and lets tests add units, enemies, bare targets and
 * finger events. Everything placed is registered with the lane controller, since lane membership
 * is what reach and targeting go by, so StartQuietBattle has to come first. Finger calls share the
 * last touched point and run one frame each, so a test can check the effect as soon as they
 * return.
 */
#include "tests/battle/units/UnitField.h"

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/bullets/BulletController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {

void UnitField::StartQuietBattle(int gold, int allowedDead) {
  LevelPlan quiet;
  quiet.lanes = 3;
  quiet.positions = 7;
  quiet.gold = gold;
  quiet.allowedDead = allowedDead;
  quiet.waves = {{{1000, {{"01", 1}}}}};
  StartBattle({quiet});
  RunUntilRunning();
  // Set again once the battle runs, so the test begins with exactly this amount whatever start-up
  // did to it.
  gameplay().gold = gold;
}

Entity& UnitField::Position(int lane, int index) {
  int seen = 0;
  for (const auto& spot : lanes().listUnitAtPosition) {
    Entity* position = spot.position.Get();
    if (!position || position->Parent()->Name() != "Lane_" + std::to_string(lane)) continue;
    // Only spots of the wanted lane are counted, in list order, so index 0 is the first spot whose
    // parent is "Lane_2" when lane is 2.
    if (seen++ == index) return *position;
  }
  ADD_FAILURE() << "no build position " << index << " in lane " << lane;
  // The test has already been marked as failed; a spot is returned only because the caller needs a
  // reference.
  return *lanes().listUnitAtPosition.front().position;
}

UnitController& UnitField::PlaceUnit(const std::string& id, int lane, int index) {
  Entity& position = Position(lane, index);
  Entity* unit = world().Instantiate(*Master::GetUnitTemplateByID(id), gameplay().unitsRoot.Get());
  unit->SetPosition(position.Position());
  Step();  // the unit takes its stats before it is placed
  UnitController* controller = unit->GetComponent<UnitController>();
  // Both records are needed: one marks the build spot as taken, the other makes the unit a member
  // of the lane. The controller is activated only after its lane is known.
  lanes().SetUnitAtPosition(&position, unit);
  lanes().SetCharacterAtLane(unit, lane);
  controller->status.CurrentLane = lane;
  controller->SetActive(true);
  return *controller;
}

EnemyController& UnitField::SpawnEnemy(const std::string& id, float x, int lane) {
  Entity* enemy = world().Instantiate(*Master::GetEnemyTemplateByID(id), gameplay().enemiesRoot.Get());
  enemy->SetLocalPosition({x, lanes().positionOfLane.at(lane)->LocalPosition().y - 30});
  EnemyController* controller = enemy->GetComponent<EnemyController>();
  controller->status.CurrentLane = lane;
  lanes().SetCharacterAtLane(enemy, lane);
  return *controller;
}

Entity& UnitField::PlaceTarget(Vec2 at, int lane) {
  Entity& target = world().CreateEntity("Target", gameplay().enemiesRoot.Get());
  target.SetTag("Enemy");
  target.SetPosition(at);
  lanes().SetCharacterAtLane(&target, lane);
  return target;
}

std::vector<BulletController*> UnitField::Projectiles() {
  std::vector<BulletController*> found;
  for (const auto& child : gameplay().gameplayRoot->Children()) {
    // A destroyed entity can still be among the children, and it must not count as flying.
    if (child->IsDestroyed()) continue;
    if (auto* shot = child->GetComponent<BulletController>()) found.push_back(shot);
  }
  return found;
}

void UnitField::Queue(InputEvent::Kind kind, Vec2 at) {
  // Remembered so that Release lifts the finger where the last Press or MoveTo left it.
  finger_ = at;
  const Vec2 point = hud().camera->WorldToVirtualPoint(at);
  const double now = world().GetTime().RealTimeSinceStartup();
  // The event carries the current time and the following step lets the input system deliver it.
  world().GetSystem<InputSystem>()->Replay({{now, kind, point, {}}});
  Step();
}

void UnitField::Press(Vec2 at) { Queue(InputEvent::Kind::Down, at); }
void UnitField::MoveTo(Vec2 at) { Queue(InputEvent::Kind::Move, at); }
void UnitField::Release() { Queue(InputEvent::Kind::Up, finger_); }

}  // namespace lh::test
