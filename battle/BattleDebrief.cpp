/*
 * Gathers the running battle's figures in one record shared by the whole file. The Count and Mark
 * functions write to it as things happen, each reaching it through RecordNow, so no separate reset
 * call is needed between battles. Current works on a copy and adds what depends on the moment of
 * asking: missed coins, elapsed time and the enemies still in the lanes. Those additions never
 * enter the record, so asking repeatedly does not pile them up.
 */
#include "battle/BattleDebrief.h"

#include <algorithm>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/BattleRecord.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace lh {

namespace {

struct Record {
  Handle<GameplayController> battle;
  BattleDebrief::Figures figures;
  std::optional<double> startedAt;
  std::optional<double> endedAt;
};

Record record;

/// The record of the battle now running, started over when the battle is a new one.
Record& RecordNow() {
  // With no controller and an empty handle both sides are null, so the record is kept rather than
  // started over.
  GameplayController* battle = Master::Gameplay.Get();
  if (record.battle.Get() != battle) record = Record{battle, {}, std::nullopt, std::nullopt};
  return record;
}

// The map's operator[] adds a zeroed entry on an id's first use; a source of Kind::None gives
// null, which callers must test.
BattleDebrief::SourceFigures* FiguresOf(BattleDebrief::Figures& figures, const HitSource& source) {
  switch (source.kind) {
    case HitSource::Kind::Unit: return &figures.units[source.id];
    case HitSource::Kind::Skill: return &figures.skills[source.id];
    case HitSource::Kind::None: break;
  }
  return nullptr;
}

bool Closer(const BattleDebrief::Approach& a, const BattleDebrief::Approach& b) {
  if (a.escaped != b.escaped) return a.escaped;
  return a.distance < b.distance;
}

/// Puts `approach` among the closest, keeping only the first kClosestKept.
void KeepIfClose(std::vector<BattleDebrief::Approach>& closest, BattleDebrief::Approach approach) {
  // upper_bound places an equal distance after those already there: 20 put into 10, 20, 30 gives
  // 10, 20, 20, and 30 drops out.
  closest.insert(std::upper_bound(closest.begin(), closest.end(), approach, Closer), std::move(approach));
  if (closest.size() > BattleDebrief::kClosestKept) closest.resize(BattleDebrief::kClosestKept);
}

}  // namespace

int BattleDebrief::Figures::TotalKills() const {
  int total = otherKills;
  for (const auto& [id, unit] : units) total += unit.kills;
  for (const auto& [id, skill] : skills) total += skill.kills;
  return total;
}

void BattleDebrief::CountUnitPlaced(const std::string& unitId) { ++RecordNow().figures.units[unitId].placed; }

// Damage without a known source is dropped, whereas CountKill books such a kill under otherKills.
void BattleDebrief::CountDamage(const HitSource& source, float damage) {
  if (SourceFigures* figures = FiguresOf(RecordNow().figures, source)) figures->damage += damage;
}

void BattleDebrief::CountKill(const HitSource& killer, const std::string& enemyId, int lane, float distance) {
  Figures& figures = RecordNow().figures;
  if (SourceFigures* source = FiguresOf(figures, killer)) {
    ++source->kills;
  } else {
    ++figures.otherKills;
  }
  KeepIfClose(figures.closest, {enemyId, lane, std::max(distance, 0.0f), false});
}

void BattleDebrief::CountEscape(const std::string& enemyId, int lane) {
  Figures& figures = RecordNow().figures;
  Approach approach{enemyId, lane, 0, true};
  // Copied before the next line moves `approach` away; later escapes leave the first in place.
  if (!figures.escaped) figures.escaped = approach;
  KeepIfClose(figures.closest, std::move(approach));
}

void BattleDebrief::CountCoinsDropped(int coins) { RecordNow().figures.coinsDropped += coins; }

void BattleDebrief::CountCoinCollected() {
  if (!BattleRecord::ResultShown()) ++RecordNow().figures.coinsCollected;
}

void BattleDebrief::MarkStarted(double now) {
  Record& r = RecordNow();
  if (!r.startedAt) r.startedAt = now;
}

void BattleDebrief::MarkEnded(double now) {
  Record& r = RecordNow();
  if (!r.endedAt) r.endedAt = now;
}

BattleDebrief::Figures BattleDebrief::Current() {
  const Record& r = RecordNow();
  Figures figures = r.figures;
  // CountCoinCollected stops counting under the same condition, so the collected figure is frozen
  // by now: 10 dropped and 7 collected give 3 missed.
  if (BattleRecord::ResultShown()) figures.coinsMissed = figures.coinsDropped - figures.coinsCollected;
  const GameplayController* battle = r.battle.Get();
  // Before MarkStarted the time stays 0; the controller is needed because a running battle reads
  // its world's clock.
  if (battle && r.startedAt) {
    const double now = r.endedAt ? *r.endedAt : battle->GetWorld().GetTime().GameTime();
    figures.battleTime = std::max(0.0, now - *r.startedAt);
  }
  if (const LaneController* lanes = Master::Lane.Get()) {
    for (const auto& [lane, characters] : lanes->listLanes) {
      for (const Handle<Entity>& character : characters) {
        const Entity* entity = character.Get();
        if (!entity || entity->IsDestroyed() || !entity->CompareTag("Enemy")) continue;
        const EnemyController* enemy = entity->GetComponent<EnemyController>();
        if (!enemy || enemy->stopAllAction) continue;
        KeepIfClose(figures.closest, {enemy->data.EnemyID, lane, std::max(DistanceToLeftEdge(*entity), 0.0f), false});
      }
    }
  }
  return figures;
}

float BattleDebrief::DistanceToLeftEdge(const Entity& enemy) {
  const GameplayController* battle = Master::Gameplay.Get();
  const Entity* root = battle ? battle->gameplayRoot.Get() : nullptr;
  const Entity* edge = battle ? battle->outOfScreenPos[GameplayController::Left].Get() : nullptr;
  if (!root || !edge) return 0;
  // Both points are taken into the root's local frame before subtracting: an enemy at -300 and the
  // edge at -500 give 200. Past the edge the result is negative, which Current and CountKill clamp
  // to 0.
  return root->InverseTransformPoint(enemy.Position()).x - root->InverseTransformPoint(edge->Position()).x;
}

}  // namespace lh
