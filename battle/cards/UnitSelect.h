#pragma once
// A unit card of the battle's card bar. The battle controller makes one per unit kind when the
// battle starts, gives it the kind's record and its lock, and calls SetInfo. The player drags a
// card onto a free build position: the unit appears under the finger when the finger goes down on
// the card, follows it, and on release over a free position it is placed in that position's lane,
// costs its price in gold, and the card cools down for the kind's countdown time. Released anywhere
// else the unit is gone and nothing is paid.
//
// A card can start a drag while `isCanSelect`, refreshed every 0.2 s: unlocked, not jammed by the
// jamming enemy, enough gold, not cooling down. Gold is tested then and charged on release without a
// second test. Locked cards show the lock icon, no price, and ignore touches.
//
// The drag keeps working wherever the finger goes: the card listens to every held and released
// touch (as global listeners), not only to the ones over it.
//
// Template (resources/Templates/Characters/Units/UnitSelect.xml): a root with a BoxCollider and
// this component; children "Icon" (SpriteRenderer), "Price" holding "PriceLabel" (a label),
// "BGCountdown" (a radial TextureWidget) and "BlockByEnemy".

#include <vector>

#include "data/UnitDataController.h"
#include "battle/cards/KeyCarry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Label;
class PictureWidget;
class SpriteRenderer;
class Template;

class UnitSelect : public Component {
 public:
  /// Tint of a card the player cannot pay for, and of one that can be paid for.
  static constexpr Color kTooDearTint{0.6235294f, 0.6235294f, 0.6235294f, 1};
  static constexpr Color kNormalTint{1, 1, 1, 1};
  /// Price colours: too dear, affordable.
  static constexpr Color kPriceTooDear{1, 0, 0, 1};
  static constexpr Color kPriceAffordable{1, 0.9294118f, 0, 1};
  /// With the colour-blind-safe highlights a card too dear is darker still and its price grey, so
  /// that it differs from an affordable one in brightness and not in the price's hue alone.
  static constexpr Color kClearTooDearTint{0.4f, 0.4f, 0.4f, 1};
  static constexpr Color kClearPriceTooDear{0.55f, 0.55f, 0.55f, 1};
  /// Colour of a locked card's icon.
  static constexpr Color kLockedIcon{1, 1, 1, 0.7f};
  /// Seconds of game time between two refreshes of isCanSelect.
  static constexpr float kTimeCheckCanSelect = 0.2f;
  /// Seconds after the first touch of the tutorial card before its next step, if still held.
  static constexpr float kTutorialHoldTime = 0.7f;
  static constexpr const char* kLockIcon = "Textures/Characters/Units/UnitIconLock";

  /// The kind's record, given by the battle controller.
  UnitDataController::UnitData unitData;
  /// Set by the battle controller: the kind unlocks at a level beyond the next one.
  bool isLock = false;
  /// A unit is being dragged.
  bool isSelected = false;
  /// The dragged unit, or nothing.
  Handle<Entity> unit;
  /// The kind's unit template.
  const Template* pf_unit = nullptr;
  /// The card can start a drag now.
  bool isCanSelect = false;
  bool isCountingdown = false;
  /// Every sprite renderer of the card, tinted together.
  std::vector<Handle<SpriteRenderer>> listSprite;
  Handle<SpriteRenderer> iconSprite;
  Handle<Entity> priceRoot;
  Handle<Label> priceLabel;
  /// The radial overlay shown during the cool-down.
  Handle<PictureWidget> countdown;
  /// Shown while the jamming enemy blocks placement.
  Handle<Entity> blockByZombie;
  /// The card was made while the build-unit tutorial runs: its first drag starts the battle.
  bool isDoingTutorialBuildUnit = false;

  static void Describe(ClassInfo<UnitSelect>& c);
  void Start() override;
  void OnDestroy() override;

  /// Collects the card's parts, shows the kind (or the lock), starts the refresh and, unlocked,
  /// listens to held and released touches.
  void SetInfo();
  /// The refresh of isCanSelect, the jam overlay, the tint and the price colour.
  void CheckCanSelect();
  void StartCountdown();
  /// Makes the dragged unit under the finger and shows the free build positions.
  void CreateUnit();

  // Touch.
  void OnTouchIn();
  void OnTouching();
  void OnTouchUp();

  /// A desktop key picks the card up as a press on it would; the unit then follows the pointer
  /// without a held button, and the next click places it as a release there would (or drops it
  /// off a free build position). False when the card cannot be taken now.
  bool PickUpByKey();
  void Update() override;

 private:
  /// The finger's world position through the battle camera, as of this frame.
  Vec2 FingerWorldPosition() const;
  /// The unit is placed on the build position `position`.
  void PlaceUnit(Entity& position);
  KeyCarry keyCarry_;
};

}  // namespace lh
