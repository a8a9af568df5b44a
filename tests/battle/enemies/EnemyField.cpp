#include "tests/battle/enemies/EnemyField.h"

#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "battle/LaneController.h"
#include "core/Master.h"
#include "data/QuestDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace lh::test {

void ContactProbe::Record(Entity& other) {
  touches.push_back({other.Name(), other.Tag(), GetWorld().GetTime().GameTime()});
}

std::vector<ContactProbe::Touch> ContactProbe::WeaponTouches() const {
  std::vector<Touch> found;
  for (const Touch& t : touches) {
    if (t.tag == "WeaponEnemy") found.push_back(t);
  }
  return found;
}

EnemyField::EnemyField() {
  game.Start("Play");
  // The two null checks come first because `LaneCount` is called through the pointer. The failure
  // is only recorded here; it does not stop the constructor.
  if (!Master::Gameplay || !Master::Lane || Master::Lane->LaneCount() < kLane)
    ADD_FAILURE() << "the Play scene has no battle to put enemies into";
}

GameplayController& EnemyField::gameplay() { return *Master::Gameplay; }
LaneController& EnemyField::lanes() { return *Master::Lane; }

EnemyController& EnemyField::Spawn(const std::string& id, float x, int lane) {
  const Template* pattern = Master::GetEnemyTemplateByID(id);
  EXPECT_NE(pattern, nullptr) << "no template for enemy " << id;
  Entity* enemy = world().Instantiate(*pattern, gameplay().enemiesRoot.Get());
  // A lane number with no position makes `at` throw. The 30 subtracted here is what
  // `kUnitAboveEnemy` adds back, in world units, for a defender.
  enemy->SetLocalPosition({x, lanes().positionOfLane.at(lane)->LocalPosition().y - 30});
  EnemyController* controller = enemy->GetComponent<EnemyController>();
  EXPECT_NE(controller, nullptr) << "enemy " << id << " has no enemy behaviour";
  controller->status.CurrentLane = lane;
  lanes().SetCharacterAtLane(enemy, lane);
  return *controller;
}

ContactProbe& EnemyField::PlaceUnit(const EnemyController& enemy, float dx, float dy) {
  Entity& unit = world().CreateEntity("Unit_Standin", gameplay().unitsRoot.Get());
  unit.SetTag("Unit");
  unit.SetLayer(world().GetLayers().IndexOf("Unit"));
  unit.SetPosition(enemy.GetEntity().Position() + Vec2{dx, dy});
  auto& box = unit.AddComponent<BoxCollider>();
  box.SetSize({60, 100});
  box.SetOffset({0, 50});
  auto& probe = unit.AddComponent<ContactProbe>();
  lanes().SetCharacterAtLane(&unit, enemy.status.CurrentLane);
  return probe;
}

void EnemyField::RemoveUnit(ContactProbe& unit) {
  Entity& e = unit.GetEntity();
  // Goes through every lane, so the caller need not say which one the unit stood in, and does so
  // before the entity is destroyed.
  for (auto& [lane, list] : lanes().listLanes) lanes().RemoveCharacterAtLane(lane, &e);
  world().Destroy(e);
}

// `done` is tested before each frame and once more after the last, so a condition that already
// holds costs no frame and one met by the final frame still counts.
bool EnemyField::RunUntil(const std::function<bool()>& done, double seconds) {
  // Counted in frames, so a frozen game (time scale 0) cannot hold the test forever.
  for (int frames = static_cast<int>(seconds / HeadlessGame::kFrame); frames > 0; --frames) {
    if (done()) return true;
    game.Step();
  }
  return done();
}

int EnemyField::GoldDropCount() { return static_cast<int>(world().FindComponents<GoldDrop>().size()); }

int EnemyField::KillsCounted() { return Master::QuestData->GetCurrentProgressValue("01"); }

}  // namespace lh::test
