#include "battle/units/BattleRecord.h"

#include "battle/GameplayController.h"
#include "core/Master.h"
#include "engine/core/Handle.h"

namespace lh {

namespace {

struct Record {
  Handle<GameplayController> battle;
  int unitsPlaced = 0;
  int stars = -1;
  bool resultShown = false;
};

Record record;

/// The record of the battle now running, started over when the battle is a new one.
Record& Current() {
  GameplayController* battle = Master::Gameplay.Get();
  if (record.battle.Get() != battle) record = Record{battle};
  return record;
}

}  // namespace

void BattleRecord::CountUnitPlaced() { ++Current().unitsPlaced; }
int BattleRecord::UnitsPlaced() { return Current().unitsPlaced; }
void BattleRecord::RecordStars(int stars) { Current().stars = stars; }
int BattleRecord::Stars() { return Current().stars; }
void BattleRecord::RecordResultShown() { Current().resultShown = true; }
bool BattleRecord::ResultShown() { return Current().resultShown; }

}  // namespace lh
