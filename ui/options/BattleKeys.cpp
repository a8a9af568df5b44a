/*
 * Polls the keyboard each frame and turns key presses into card pickups or a back action on the
 * battle HUD. The cards are gathered from their grids again for each lookup, so keys follow the
 * bar as it changes and no card pointer is kept between frames. A pickup goes through only while
 * no card of either bar is selected.
 */
#include "ui/options/BattleKeys.h"

#include <vector>

#include "battle/GameplayController.h"
#include "battle/cards/SkillSelect.h"
#include "battle/cards/UnitSelect.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "ui/UIControllerGameplay.h"

namespace lh {
namespace {

/// The cards `T` under the gameplay root's child `gridName`, left to right as the grid lays them out.
template <class T>
std::vector<T*> Cards(const char* gridName) {
  // Stays empty when the battle, its root or the grid is missing, so callers need no check of
  // their own.
  std::vector<T*> cards;
  const GameplayController* gameplay = Master::Gameplay.Get();
  Entity* root = gameplay ? gameplay->gameplayRoot.Get() : nullptr;
  Entity* grid = root ? Master::GetChildByName(root, gridName) : nullptr;
  if (!grid) return cards;
  for (const auto& child : grid->Children()) {
    // Hidden cards take no number: if the first child is inactive, key "1" picks the second.
    if (!child->ActiveSelf()) continue;
    if (T* card = child->GetComponent<T>()) cards.push_back(card);
  }
  return cards;
}

}  // namespace

void BattleKeys::Update() {
  const auto* input = GetWorld().GetSystem<InputSystem>();
  if (!input) return;
  for (int i = 0; i < static_cast<int>(std::size(kUnitKeys)); ++i) {
    if (input->KeyPressed(kUnitKeys[i])) PickUpUnitCard(i);
  }
  for (int i = 0; i < static_cast<int>(std::size(kSkillKeys)); ++i) {
    if (input->KeyPressed(kSkillKeys[i])) PickUpSkillCard(i);
  }
  if (input->KeyPressed(kPauseKey)) {
    // Uses the HUD's own back handling, so key and back button cannot drift apart.
    if (UIControllerGameplay* hud = Master::UIGameplay.Get()) hud->OnBack();
  }
}

bool BattleKeys::AnyCardTaken() const {
  for (const UnitSelect* card : Cards<UnitSelect>("UnitSelectGrid")) {
    if (card->isSelected) return true;
  }
  for (const SkillSelect* card : Cards<SkillSelect>("SkillSelectGrid")) {
    if (card->isSelected) return true;
  }
  return false;
}

void BattleKeys::PickUpUnitCard(int index) {
  const auto cards = Cards<UnitSelect>("UnitSelectGrid");
  // A key beyond the last card is ignored: with five cards, "8" asks for index 7 and nothing
  // happens.
  if (index < static_cast<int>(cards.size()) && !AnyCardTaken()) cards[index]->PickUpByKey();
}

void BattleKeys::PickUpSkillCard(int index) {
  const auto cards = Cards<SkillSelect>("SkillSelectGrid");
  if (index < static_cast<int>(cards.size()) && !AnyCardTaken()) cards[index]->PickUpByKey();
}

}  // namespace lh
