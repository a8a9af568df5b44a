#include "battle/LaneController.h"

#include <algorithm>
#include <cassert>

#include "battle/LevelController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Grid.h"

namespace lh {
namespace {

/// Removes the first entry that is `obj`; destroyed entries met on the way go too.
void RemoveFirst(std::vector<Handle<Entity>>& list, const Entity* obj) {
  std::erase_if(list, [](const Handle<Entity>& h) { return !h; });
  auto it = std::find_if(list.begin(), list.end(), [obj](const Handle<Entity>& h) { return h.Get() == obj; });
  if (it != list.end()) list.erase(it);
}

const std::vector<Handle<Entity>> kNoCharacters;

}  // namespace

void LaneController::Describe(ClassInfo<LaneController>& c) {
  c.Field("unitsPositionRoot", &LaneController::unitsPositionRoot);
  c.Field("firstPositionX", &LaneController::firstPositionX);
  c.Field("positionSpacing", &LaneController::positionSpacing);
}

void LaneController::Awake() {
  if (!Master::Lane) Master::Lane = this;
}

void LaneController::SetLane(int maxLane, int maxPositionInLane) {
  World& world = GetWorld();
  Entity* root = unitsPositionRoot.Get();
  assert(root && "the lanes need their root, set in the scene");
  if (!root) return;
  Grid* grid = root->GetComponent<Grid>();
  for (int lane = 1; lane <= maxLane; ++lane) {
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
  for (const Handle<Entity>& underFinger : touch->listEntitiesAtMousePosition) {
    const Entity* e = underFinger.Get();
    for (auto& record : listUnitAtPosition) {
      if (SpriteRenderer* icon = record.icon.Get())
        icon->color = record.position.Get() == e && e ? kHighlightColor : kNormalColor;
    }
  }
}

void LaneController::SetCharacterAtLane(Entity* character, int lane) {
  assert(HasLane(lane) && "characters only join lanes the level built");
  if (!character || !HasLane(lane)) return;
  listLanes[lane].push_back(character);
  byTag_[lane][character->Tag()].push_back(character);
}

void LaneController::RemoveCharacterAtLane(int lane, Entity* obj) {
  assert(HasLane(lane) && "characters only leave lanes the level built");
  if (!HasLane(lane)) return;
  RemoveFirst(listLanes[lane], obj);
  for (auto& [tag, list] : byTag_[lane]) RemoveFirst(list, obj);
}

const std::vector<Handle<Entity>>& LaneController::GetCharactersInLane(int lane) const {
  assert(HasLane(lane) && "only lanes the level built can be asked for");
  auto it = listLanes.find(lane);
  return it == listLanes.end() ? kNoCharacters : it->second;
}

const std::vector<Handle<Entity>>* LaneController::TagList(int lane, std::string_view tag) const {
  assert(HasLane(lane) && "only lanes the level built can be asked for");
  auto laneIt = byTag_.find(lane);
  if (laneIt == byTag_.end()) return nullptr;
  auto it = laneIt->second.find(tag);
  return it == laneIt->second.end() ? nullptr : &it->second;
}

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
    for (const Handle<Entity>& h : it->second) count += h ? 1 : 0;
  }
  return count;
}

bool LaneController::HasLane(int lane) const { return listLanes.count(lane) > 0; }

}  // namespace lh
