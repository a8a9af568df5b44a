/*
 * Runs a unit card from purchase check to placed unit. SetInfo gathers the card's parts and starts
 * a repeating check that keeps isCanSelect and the tints in step with the player's gold. A press
 * creates the unit under the pointer, OnTouching drags it, and OnTouchUp either hands it to
 * PlaceUnit or destroys it. isSelected marks a drag in progress and guards both touch handlers.
 * Gold, cool-down and battle counts change in PlaceUnit, so a drag that is dropped elsewhere costs
 * nothing.
 */
#include "battle/cards/UnitSelect.h"

#include "battle/cards/CardCountdown.h"

#include <charconv>
#include <string>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/BattleDebrief.h"
#include "battle/units/BattleRecord.h"
#include "progress/TutorialCalls.h"
#include "battle/units/UnitController.h"
#include "core/AudioController.h"
#include "core/EffectController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "core/TouchController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"

namespace lh {

namespace {

bool BuildUnitTutorialRuns() { return TutorialCalls::IsRunning(TutorialCalls::BuildUnitInGameplay); }

/// The lane number in a lane entity's name "Lane_" + n: the integer after the first "_".
int LaneOfPosition(const Entity& position) {
  const Entity* lane = position.Parent();
  if (!lane) return 0;
  const std::string& name = lane->Name();
  const size_t cut = name.find('_');
  // Stays 0 when the name has no underscore or no number after it, the same result as for a
  // position without a parent. For "Lane_3" the underscore is at index 4, parsing starts at index
  // 5 and gives 3.
  int number = 0;
  if (cut != std::string::npos) std::from_chars(name.data() + cut + 1, name.data() + name.size(), number);
  return number;
}

}  // namespace

void UnitSelect::Describe(ClassInfo<UnitSelect>& c) {
  c.Field("isLock", &UnitSelect::isLock);
  c.Message("OnTouchIn", &UnitSelect::OnTouchIn);
  c.Message("OnTouching", &UnitSelect::OnTouching);
  c.Message("OnTouchUp", &UnitSelect::OnTouchUp);
}

// Read once here; OnTouchIn relies on the flag until PlaceUnit clears it at the tutorial's end.
void UnitSelect::Start() { isDoingTutorialBuildUnit = BuildUnitTutorialRuns(); }

// The listeners and the repeating check call back into this card, so they have to be removed
// before it goes away.
void UnitSelect::OnDestroy() {
  if (TouchController* touch = Master::Touch.Get()) {
    touch->RemoveTouchEvent(TouchController::TouchType::Touching, TouchEvent::Of(*this, &UnitSelect::OnTouching));
    touch->RemoveTouchEvent(TouchController::TouchType::TouchUp, TouchEvent::Of(*this, &UnitSelect::OnTouchUp));
  }
  GetWorld().GetScheduler().CancelRepeats(*this);
  GetWorld().GetScheduler().StopRoutines(GetEntity());
}

// Needs unitData and isLock to be set beforehand, since the template, the icon, the price and the
// listeners all depend on them.
void UnitSelect::SetInfo() {
  Entity& self = GetEntity();
  // Emptied first so that calling SetInfo again does not list the same sprites twice.
  listSprite.clear();
  std::vector<SpriteRenderer*> sprites;
  self.GetComponentsInChildren<SpriteRenderer>(sprites, true);
  for (SpriteRenderer* s : sprites) listSprite.emplace_back(s);
  Entity* icon = Master::GetChildByName(&self, "Icon");
  iconSprite = icon ? icon->GetComponent<SpriteRenderer>() : nullptr;
  Entity* label = Master::GetChildByName(&self, "PriceLabel");
  priceLabel = label ? label->GetComponent<Label>() : nullptr;
  priceRoot = Master::GetChildByName(&self, "Price");
  Entity* overlay = Master::GetChildByName(&self, "BGCountdown");
  countdown = overlay ? overlay->GetComponent<PictureWidget>() : nullptr;
  blockByZombie = Master::GetChildByName(&self, "BlockByEnemy");
  if (Entity* block = blockByZombie.Get()) block->SetActive(false);
  pf_unit = Master::GetUnitTemplateByID(unitData.UnitID);

  if (!isLock) {
    if (SpriteRenderer* s = iconSprite.Get()) s->SetSprite("Textures/Characters/Units/Unit_" + unitData.UnitID + "/Icon");
    if (Label* price = priceLabel.Get()) price->SetText(std::to_string(unitData.Price));
    if (Entity* root = priceRoot.Get()) root->SetActive(true);
  } else {
    if (SpriteRenderer* s = iconSprite.Get()) {
      s->SetSprite(kLockIcon);
      s->color = kLockedIcon;
      if (Button* button = s->GetEntity().GetComponent<Button>()) GetWorld().Destroy(*button);
    }
    if (Entity* root = priceRoot.Get()) root->SetActive(false);
  }
  if (PictureWidget* c = countdown.Get()) c->GetEntity().SetActive(false);

  Scheduler& scheduler = GetWorld().GetScheduler();
  // Cancelling by name first leaves one running check even when SetInfo is called again.
  scheduler.CancelRepeats(*this, "CheckCanSelect");
  scheduler.Repeat(*this, "CheckCanSelect", kTimeCheckCanSelect, kTimeCheckCanSelect, [this] { CheckCanSelect(); });
  if (!isLock) {
    if (TouchController* touch = Master::Touch.Get()) {
      touch->AddTouchEvent(TouchController::TouchType::Touching, TouchEvent::Of(*this, &UnitSelect::OnTouching));
      touch->AddTouchEvent(TouchController::TouchType::TouchUp, TouchEvent::Of(*this, &UnitSelect::OnTouchUp));
    }
  }
}

void UnitSelect::CheckCanSelect() {
  const GameplayController* gameplay = Master::Gameplay.Get();
  const bool jammed = gameplay && gameplay->isBlockUnitSelectByEnemy;
  if (Entity* block = blockByZombie.Get()) block->SetActive(jammed);
  // A locked or blocked card returns before the colouring, so its sprites and price keep the
  // colours they had.
  if (isLock || jammed) {
    isCanSelect = false;
    return;
  }
  // Gold equal to the price is enough: 50 gold buys a unit that costs 50, 49 does not. Without a
  // gameplay controller nothing is affordable.
  const bool affordable = gameplay && gameplay->gold >= unitData.Price;
  isCanSelect = affordable;
  const bool clear = PlayerOptions::Switch(GetWorld(), PlayerOptions::kClearHighlightsKey);
  const Color tooDear = clear ? kClearTooDearTint : kTooDearTint;
  for (const Handle<SpriteRenderer>& s : listSprite) {
    if (SpriteRenderer* sprite = s.Get()) sprite->color = affordable ? kNormalTint : tooDear;
  }
  if (Label* price = priceLabel.Get())
    price->SetColor(affordable ? kPriceAffordable : clear ? kClearPriceTooDear : kPriceTooDear);
  // Comes after the colouring, so a card that is cooling down but affordable keeps its normal tint
  // while it cannot be selected.
  if (isCountingdown) isCanSelect = false;
}

void UnitSelect::StartCountdown() { StartCardCountdown(*this, countdown.Get(), unitData.TimeCountdownSelect); }

// Converts the pointer through the battle camera; if the camera or the input system is absent it
// falls back to the touch controller's position, and without that to the default vector.
Vec2 UnitSelect::FingerWorldPosition() const {
  const GameplayController* gameplay = Master::Gameplay.Get();
  const Camera* camera = gameplay ? gameplay->camera.Get() : nullptr;
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (camera && input) return camera->ScreenToWorldPoint(input->PointerWindowPosition());
  const TouchController* touch = Master::Touch.Get();
  return touch ? touch->mousePositionGameplay : Vec2{};
}

void UnitSelect::CreateUnit() {
  GameplayController* gameplay = Master::Gameplay.Get();
  Entity* root = gameplay ? gameplay->unitsRoot.Get() : nullptr;
  // Returning here leaves isSelected false, so no drag begins and a key pick-up reports failure.
  if (!root || !pf_unit) return;
  Master::PlaySoundButtonClick();
  if (LaneController* lanes = Master::Lane.Get()) lanes->ShowUnitPositionsAvailable();
  Entity* dragged = GetWorld().Instantiate(*pf_unit, root);
  dragged->SetPosition(FingerWorldPosition());
  // Must be set together with isSelected: the touch handlers act on the flag and find the dragged
  // unit through this handle.
  unit = dragged;
  isSelected = true;
}

void UnitSelect::OnTouchIn() {
  if (isLock) return;
  // The tutorial skips the isCanSelect and isGameStart tests, because its battle is started by
  // PlaceUnit once the first unit stands.
  if (isDoingTutorialBuildUnit) {
    TutorialCalls::GoToNextStep(3);
    Master::WaitAndDo(
        kTutorialHoldTime,
        [] {
          const TouchController* touch = Master::Touch.Get();
          // Step 4 follows if the pointer is down when the hold time has passed; after a quick tap
          // the tutorial does not advance here.
          if (touch && touch->isTouching) TutorialCalls::GoToNextStep(4);
        },
        &GetEntity(), false);
    CreateUnit();
    return;
  }
  if (isCanSelect && Master::isGameStart) CreateUnit();
}

bool UnitSelect::PickUpByKey() {
  return keyCarry_.PickUp([this] { OnTouchIn(); }, [this] { return isSelected; });
}

// Key-carried units use the same OnTouching as a held finger, so position and lane colours are
// updated in one place.
void UnitSelect::Update() {
  keyCarry_.Update([this] { OnTouching(); }, [this] { return isSelected; });
}

void UnitSelect::OnTouching() {
  if (!isSelected) return;
  const TouchController* touch = Master::Touch.Get();
  if (Entity* dragged = unit.Get(); dragged && touch) dragged->SetPosition(touch->mousePositionGameplay);
  if (LaneController* lanes = Master::Lane.Get()) lanes->ChangeColorPosition();
}

void UnitSelect::OnTouchUp() {
  if (!isSelected) return;
  bool placed = false;
  if (const TouchController* touch = Master::Touch.Get()) {
    // A copy, so the loop is unaffected if the controller's own list changes while a unit is being
    // placed.
    const auto hits = touch->listEntitiesAtMousePosition;
    for (const Handle<Entity>& hit : hits) {
      Entity* position = hit.Get();
      // PlaceUnit dereferences the unit handle, so it has to be tested before the call.
      if (!position || !position->CompareTag("UnitPosition") || !unit) continue;
      PlaceUnit(*position);
      placed = true;
    }
  }
  // A release away from a build position discards the dragged unit and, while the tutorial runs,
  // sends it back to step 2.
  if (!placed) {
    if (Entity* dragged = unit.Get()) GetWorld().Destroy(*dragged);
    if (BuildUnitTutorialRuns()) TutorialCalls::GoToPreviousStep(2);
  }
  // Reset on both outcomes, after PlaceUnit and the discard above have used the handle.
  unit = nullptr;
  isSelected = false;
  if (LaneController* lanes = Master::Lane.Get()) lanes->HideUnitPosition();
}

// Expects a live unit handle and a position whose parent is the lane entity, as the lane number
// comes from the parent's name.
void UnitSelect::PlaceUnit(Entity& position) {
  Entity& dragged = *unit;
  const int lane = LaneOfPosition(position);
  if (LaneController* lanes = Master::Lane.Get()) {
    lanes->SetUnitAtPosition(&position, &dragged);
    lanes->SetCharacterAtLane(&dragged, lane);
  }
  if (UnitController* placedUnit = dragged.GetComponent<UnitController>()) {
    // The lane is stored before the controller is activated, so the unit does not become active
    // with an old lane number.
    placedUnit->status.CurrentLane = lane;
    placedUnit->SetActive(true);
  }
  // The unit was dropped at the pointer, somewhere over the position, and slides to its exact
  // place in 0.3 s.
  Tween::Move(dragged, position.Position(), 0.3f);
  // Paid here and not at pick-up, which is why OnTouchUp has nothing to refund for a discarded
  // unit.
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->gold -= unitData.Price;
  if (AudioController* audio = Master::Audio.Get())
    audio->PlaySound("snd_unitSet" + std::to_string(GetWorld().GetRandom().Range(1, 3)), -1);
  StartCountdown();
  BattleRecord::CountUnitPlaced();
  BattleDebrief::CountUnitPlaced(unitData.UnitID);

  // The build-unit tutorial ends with its first unit placed, and the battle it held back starts.
  if (TutorialCalls::CheckAndFinishTutorial(TutorialCalls::BuildUnitInGameplay)) {
    // From now on OnTouchIn takes its normal path, which needs isGameStart; it is therefore set in
    // this block before the level's spawning is started.
    isDoingTutorialBuildUnit = false;
    Master::isLevelComplete = false;
    Master::isGameStart = true;
    BattleDebrief::MarkStarted(GetWorld().GetTime().GameTime());
    if (LevelController* level = Master::Level.Get()) level->StartInitEnenmy();
  }
}

}  // namespace lh
