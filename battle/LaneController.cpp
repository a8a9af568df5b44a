/*
 * Builds the battle's lanes and build positions, records which unit stands where, and answers who
 * is in a lane and who is in reach. A joining character goes into both listLanes and its tag's
 * group in byTag_, which are changed together. Reach tests read a snapshot of a group sorted by x;
 * joins, leaves and reported moves raise changes_, and a snapshot taken at another count is
 * renewed at the next test, not before. SetLane has to run before characters join, since a lane it
 * has not made is refused.
 */
#include "battle/LaneController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/LevelController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "core/TouchController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Grid.h"

namespace lh {
namespace {

/// Removes the first entry that is `obj`; destroyed entries met on the way go too.
/// One pass: a lane of a big battle holds thousands of characters, and each entry read costs a look
/// at its character's life.
void RemoveFirst(std::vector<Handle<Entity>>& list, const Entity* obj) {
  // Captured by reference, since the algorithm may copy its predicate. With A listed twice, [gone,
  // A, B, A] becomes [B, A]: only the first match goes.
  bool found = false;
  std::erase_if(list, [obj, &found](const Handle<Entity>& h) {
    const Entity* e = h.Get();
    if (!e) return true;
    if (found || e != obj) return false;
    found = true;
    return true;
  });
}

const std::vector<Handle<Entity>> kNoCharacters;

/// Places the characters of a lane may move in a re-sort, on average, before it is done afresh.
constexpr std::size_t kResortBudgetPerCharacter = 8;

}  // namespace

void LaneController::Describe(ClassInfo<LaneController>& c) {
  c.Field("unitsPositionRoot", &LaneController::unitsPositionRoot);
  c.Field("firstPositionX", &LaneController::firstPositionX);
  c.Field("positionSpacing", &LaneController::positionSpacing);
}

void LaneController::Awake() {
  if (!Master::Lane) Master::Lane = this;
}

void LaneController::OnDestroy() { StopWatching(); }

LaneController::~LaneController() { StopWatching(); }

void LaneController::StopWatching() {
  for (const Handle<Entity>& h : watched_) {
    // A character that has been given another watcher since keeps it; only watches that still
    // point here are ended.
    if (Entity* e = h.Get(); e && e->MoveWatcherOf() == this) e->WatchMoves(nullptr);
  }
  watched_.clear();
}

// The mover's lane is not looked up, so one move makes the snapshots of all groups old; each is
// renewed only when it is next asked about.
void LaneController::OnMoved(Entity&) { ++changes_; }

void LaneController::SetLane(int maxLane, int maxPositionInLane) {
  World& world = GetWorld();
  Entity* root = unitsPositionRoot.Get();
  assert(root && "the lanes need their root, set in the scene");
  if (!root) return;
  Grid* grid = root->GetComponent<Grid>();
  for (int lane = 1; lane <= maxLane; ++lane) {
    // Indexing creates the empty lists, and the key in listLanes is what HasLane goes by, so
    // characters can join from here on.
    listLanes[lane];
    byTag_[lane];
    Entity* laneEntity = world.Instantiate(kLaneTemplate, root);
    if (!laneEntity) return;  // the missing template is logged by the lookup
    laneEntity->SetName("Lane_" + std::to_string(lane));
    if (grid) grid->Reposition();
    positionOfLane[lane] = laneEntity;
    for (int p = 1; p <= maxPositionInLane; ++p) {
      Entity* position = world.Instantiate(kPositionTemplate, laneEntity);
      if (!position) return;
      // With the defaults, positions 1, 2 and 3 stand at x -560, -460 and -360.
      position->SetLocalPosition({firstPositionX + static_cast<float>(p - 1) * positionSpacing, 0});
      UnitAtPosition record;
      record.position = position;
      if (Entity* icon = Master::GetChildByName(position, "Icon")) record.icon = icon->GetComponent<SpriteRenderer>();
      listUnitAtPosition.push_back(record);
      position->SetActive(false);
    }
  }
}

void LaneController::SetUnitAtPosition(Entity* position, Entity* unit) {
  for (auto& record : listUnitAtPosition) {
    if (record.position.Get() == position) {
      record.unit = unit;
      return;
    }
  }
  UnitAtPosition record;
  record.position = position;
  record.unit = unit;
  if (Entity* icon = Master::GetChildByName(position, "Icon")) record.icon = icon->GetComponent<SpriteRenderer>();
  listUnitAtPosition.push_back(record);
}

void LaneController::RemoveUnitAtPosition(Entity* position) {
  for (auto& record : listUnitAtPosition) {
    if (record.position.Get() == position) record.unit.Reset();
  }
}

Entity* LaneController::GetUnitAtPosition(const Entity* position) const {
  for (const auto& record : listUnitAtPosition) {
    if (record.position.Get() == position) return record.unit.Get();
  }
  return nullptr;
}

void LaneController::ShowUnitPositionsAvailable() {
  for (auto& record : listUnitAtPosition) {
    Entity* position = record.position.Get();
    if (!position) continue;
    position->SetActive(true);
    // The handle tests false once its unit is destroyed, so a dead unit's position shows as free
    // without a call to RemoveUnitAtPosition.
    if (record.unit) position->SetActive(false);
  }
}

void LaneController::HideUnitPosition() {
  for (auto& record : listUnitAtPosition) {
    if (Entity* position = record.position.Get()) position->SetActive(false);
  }
}

void LaneController::ChangeColorPosition() {
  TouchController* touch = Master::Touch.Get();
  if (!touch) return;
  const bool clear = PlayerOptions::Switch(GetWorld(), PlayerOptions::kClearHighlightsKey);
  for (const Handle<Entity>& underFinger : touch->listEntitiesAtMousePosition) {
    const Entity* e = underFinger.Get();
    for (auto& record : listUnitAtPosition) {
      SpriteRenderer* icon = record.icon.Get();
      if (!icon) continue;
      // Without the check on e, a destroyed entity under the finger would match a record whose
      // position is destroyed, as both handles give null.
      const bool hit = record.position.Get() == e && e;
      if (!clear) {
        icon->color = hit ? kHighlightColor : kNormalColor;
        continue;
      }
      icon->color = hit ? kNormalColor : kClearOtherColor;
      const float scale = hit ? kClearHighlightScale : 1.0f;
      icon->GetEntity().SetLocalScale({scale, scale});
    }
  }
}

void LaneController::SetCharacterAtLane(Entity* character, int lane) {
  assert(HasLane(lane) && "characters only join lanes the level built");
  if (!character || !HasLane(lane)) return;
  listLanes[lane].push_back(character);
  TagGroup& group = byTag_[lane][character->Tag()];
  group.members.push_back(character);
  // Standings point into members, and the push may have moved its storage; the new count stops
  // LookAgainAtMoved from using them.
  ++group.membership;
  ++changes_;
  // A character already watched is not listed again when it joins another lane. The purge below
  // runs only when the push would have to enlarge watched_.
  if (character->MoveWatcherOf() != this) {
    character->WatchMoves(this);
    // Characters that are gone are dropped once they are half the list.
    if (watched_.size() >= 64 && watched_.size() == watched_.capacity())
      std::erase_if(watched_, [](const Handle<Entity>& h) { return !h; });
    watched_.push_back(character);
  }
}

void LaneController::RemoveCharacterAtLane(int lane, Entity* obj) {
  assert(HasLane(lane) && "characters only leave lanes the level built");
  if (!HasLane(lane)) return;
  RemoveFirst(listLanes[lane], obj);
  // All groups are searched, because the character's tag may differ from the one it joined with.
  // Each count goes up even without a match, as destroyed entries may have been erased.
  for (auto& [tag, group] : byTag_[lane]) {
    RemoveFirst(group.members, obj);
    ++group.membership;
  }
  ++changes_;
}

const std::vector<Handle<Entity>>& LaneController::GetCharactersInLane(int lane) const {
  assert(HasLane(lane) && "only lanes the level built can be asked for");
  auto it = listLanes.find(lane);
  return it == listLanes.end() ? kNoCharacters : it->second;
}

// Null means that no character with this tag has joined the lane. A group stays once made, even
// when empty, and adding other tags does not move it.
const LaneController::TagGroup* LaneController::Group(int lane, std::string_view tag) const {
  assert(HasLane(lane) && "only lanes the level built can be asked for");
  auto laneIt = byTag_.find(lane);
  if (laneIt == byTag_.end()) return nullptr;
  auto it = laneIt->second.find(tag);
  return it == laneIt->second.end() ? nullptr : &it->second;
}

const std::vector<Handle<Entity>>* LaneController::TagList(int lane, std::string_view tag) const {
  const TagGroup* group = Group(lane, tag);
  return group ? &group->members : nullptr;
}

bool LaneController::LookAgainAtMoved(const TagGroup& group) const {
  // Equal counts mean members has not changed, so the stored pointers into it still hold. A first
  // look fails here, since standingFor starts at a value no count has reached.
  if (group.standingFor != group.membership || !group.unsorted.empty()) return false;
  auto& standing = group.standing;
  for (Standing& s : standing) {
    // One destroyed since keeps its old place: the reach test skips it, as if it were not listed.
    Entity* e = s.character->Get();
    if (!e) continue;
    e->WorldMatrix();
    const Vec2 at = e->Position();
    if (std::isnan(at.x)) return false;
    s.x = at.x;
    s.y = at.y;
  }
  // Insertion sort, while it stays cheap; characters that passed each other move a few places.
  std::size_t budget = kResortBudgetPerCharacter * standing.size();
  // For x of 10, 30, 20 the last entry shifts 30 one place and lands before it; that costs 1 of a
  // budget of 24.
  for (std::size_t i = 1; i < standing.size(); ++i) {
    const Standing moving = standing[i];
    std::size_t j = i;
    while (j > 0 && moving.x < standing[j - 1].x) {
      if (budget-- == 0) {
        // The entry being moved is out of the array at this point; it must go back into the gap
        // before the full sort, or it would be lost and its neighbour doubled.
        standing[j] = moving;
        std::sort(standing.begin(), standing.end(), [](const Standing& a, const Standing& b) { return a.x < b.x; });
        return true;
      }
      standing[j] = standing[j - 1];
      --j;
    }
    standing[j] = moving;
  }
  return true;
}

void LaneController::LookAtStanding(const TagGroup& group) const {
  if (LookAgainAtMoved(group)) {
    group.standingAt = changes_;
    return;
  }
  group.standing.clear();
  group.unsorted.clear();
  // Taken by reference, because the address stored below must be that of the entry in members, not
  // of a copy.
  for (const Handle<Entity>& h : group.members) {
    Entity* e = h.Get();
    if (!e) continue;
    // Reading its world matrix has the character tell its next move (and its parent's).
    e->WorldMatrix();
    const Vec2 at = e->Position();
    (std::isnan(at.x) ? group.unsorted : group.standing).push_back({at.x, at.y, &h});
  }
  // Entries whose x is not a number were kept out, as they would break the ordering that the sort
  // and the binary searches rely on.
  std::sort(group.standing.begin(), group.standing.end(), [](const Standing& a, const Standing& b) { return a.x < b.x; });
  group.standingAt = changes_;
  group.standingFor = group.membership;
}

bool LaneController::IsAnyInReach(int lane, std::string_view tag, Vec2 from, float range, bool ahead) const {
  const TagGroup* group = Group(lane, tag);
  if (!group) return false;
  if (group->standingAt != changes_) LookAtStanding(*group);
  // Nothing has moved since the standings were taken, so they are where each character is now.
  auto inReach = [&](const Standing& s) {
    if (!s.character->Get()) return false;  // destroyed since
    const Vec2 other{s.x, s.y};
    // Level counts for both directions. The negated form also turns down an x that is not a
    // number.
    if (ahead ? !(other.x >= from.x) : !(other.x <= from.x)) return false;
    // A range of 250 reaches 2.5 world units, and a distance of exactly 2.5 is outside.
    return Distance(from, other) * 100 < range;
  };
  for (const Standing& s : group->unsorted) {
    if (inReach(s)) return true;
  }
  if (!(range > 0)) return false;  // no distance is below it
  // Only those within `range` along the lane can be closer than `range`; with a wide margin for
  // rounding, the test itself decides.
  const double along = static_cast<double>(range) / 100 * 1.01 + 1e-4;
  // For range 250, along is 2.5251: from x 10 the scan covers 10 to 12.5251 ahead, or 7.4749 to 10
  // behind. The distance along x never exceeds the full distance, so the cut drops no hit.
  const auto& standing = group->standing;
  auto byX = [](const Standing& s, float x) { return s.x < x; };
  if (ahead) {
    for (auto it = std::lower_bound(standing.begin(), standing.end(), from.x, byX);
         it != standing.end() && static_cast<double>(it->x) <= static_cast<double>(from.x) + along; ++it) {
      if (inReach(*it)) return true;
    }
  } else {
    auto it = std::upper_bound(standing.begin(), standing.end(), from.x,
                               [](float x, const Standing& s) { return x < s.x; });
    while (it != standing.begin()) {
      --it;
      if (static_cast<double>(it->x) < static_cast<double>(from.x) - along) break;
      if (inReach(*it)) return true;
    }
  }
  return false;
}

// The result is a copy, so the caller may add or remove characters while looping over it.
std::vector<Entity*> LaneController::GetCharactersInLaneByTag(int lane, std::string_view tag) const {
  std::vector<Entity*> found;
  if (const auto* list = TagList(lane, tag)) {
    for (const Handle<Entity>& h : *list) {
      if (Entity* e = h.Get()) found.push_back(e);
    }
  }
  return found;
}

bool LaneController::isExistCharacterByTagInLane(int lane, std::string_view tag) const {
  if (const auto* list = TagList(lane, tag)) {
    for (const Handle<Entity>& h : *list) {
      if (h) return true;
    }
  }
  return false;
}

bool LaneController::isExistCharacterByTagInAllLane(std::string_view tag) const {
  // The lanes of the level being played; without a spawner, every lane built.
  const LevelController* level = Master::Level.Get();
  const int lanes = level ? level->currentLevelData.NumberOfLanes : LaneCount();
  // The level may name more lanes than were built; HasLane skips those before Group would assert.
  for (int lane = 1; lane <= lanes; ++lane) {
    if (HasLane(lane) && isExistCharacterByTagInLane(lane, tag)) return true;
  }
  return false;
}

int LaneController::CountCharactersByTag(std::string_view tag) const {
  int count = 0;
  for (const auto& [lane, tags] : byTag_) {
    auto it = tags.find(tag);
    if (it == tags.end()) continue;
    for (const Handle<Entity>& h : it->second.members) count += h ? 1 : 0;
  }
  return count;
}

bool LaneController::HasLane(int lane) const { return listLanes.count(lane) > 0; }

}  // namespace lh
