// Unit cards on the real battle scene: when a card can start a drag (gold, cool-down, lock, the
// jamming enemy), and the drag itself onto a free build position or off it.

#include <gtest/gtest.h>

#include <string>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/cards/UnitSelect.h"
#include "battle/units/BattleRecord.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "data/UnitDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

// Cards are built by MakeCard and used through the pointer: a press on At(card) starts the drag,
// moves carry the unit, and the release places or removes it. A card decides in its own periodic
// refresh whether it may be dragged, so tests let about a quarter of a second pass after changing
// the battle's state.
class CardField : public UnitField {
 protected:
  void SetUp() override {
    StartQuietBattle();
    // Must be on for the presses; tests switch it off where income would disturb a comparison of
    // gold.
    Master::isGameStart = true;
  }
  /// A card of kind `id` as the battle controller makes one, above the lanes where nothing else is.
  UnitSelect& MakeCard(const std::string& id, bool locked = false) {
    Entity* entity = world().Instantiate("Characters/Units/UnitSelect", gameplay().gameplayRoot.Get());
    entity->SetLocalPosition({0, 200});
    UnitSelect& card = *entity->GetComponent<UnitSelect>();
    card.unitData = *Master::UnitData->GetUnitDataByID(id);
    card.isLock = locked;
    // The kind and the lock are set first, because SetInfo fills the card from them.
    card.SetInfo();
    Step();
    return card;
  }
  static Vec2 At(const UnitSelect& card) { return card.GetEntity().Position(); }
  /// Units standing in the battle (dragged ones included).
  int UnitCount() {
    // Destroyed units are skipped since they can still be listed as children; callers count right
    // after a release, with no frame in between.
    int count = 0;
    for (const auto& child : gameplay().unitsRoot->Children())
      if (!child->IsDestroyed() && child->GetComponent<UnitController>()) ++count;
    return count;
  }
};

// ---- When a card can start a drag ----

struct CardStateCase {
  const char* what;
  bool jammed;
  int goldOverPrice;  ///< gold minus the card's price
  bool coolingDown;
  bool locked;
  bool canSelect;
  bool blockShown;
  // Checked only for a card neither jammed nor locked, as those states have looks of their own.
  bool greyed;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of CardStateCase; a
// failing case is then reported by its label.
void PrintTo(const CardStateCase& c, std::ostream* os) { *os << c.what; }

class CardStateTest : public CardField, public ::testing::WithParamInterface<CardStateCase> {};

TEST_P(CardStateTest, TheRefreshDecidesWhetherADragMayStartAndShowsWhy) {
  const CardStateCase& c = GetParam();
  UnitSelect& card = MakeCard("01", c.locked);
  gameplay().isBlockUnitSelectByEnemy = c.jammed;
  // Relative to the price, so the cases survive a change of unit data: 0 is just enough, -1 is one
  // too few.
  gameplay().gold = card.unitData.Price + c.goldOverPrice;
  card.isCountingdown = c.coolingDown;
  Master::isGameStart = false;  // no income to change the gold meanwhile
  // The refresh is not called directly; the card gets time to notice the new state by itself.
  RunFor(0.25);
  EXPECT_EQ(card.isCanSelect, c.canSelect);
  EXPECT_EQ(card.blockByZombie->ActiveSelf(), c.blockShown);
  if (!c.jammed && !c.locked) {
    EXPECT_EQ(card.iconSprite->color == UnitSelect::kTooDearTint, c.greyed);
    EXPECT_EQ(card.priceLabel->color == UnitSelect::kPriceTooDear, c.greyed);
  }
  if (c.locked) {
    EXPECT_FALSE(card.priceRoot->ActiveSelf()) << "a locked card shows no price";
  }

  // A drag starts exactly when the card says it can.
  Master::isGameStart = true;
  Press(At(card));
  EXPECT_EQ(UnitCount(), c.canSelect ? 1 : 0);
  Release();
  EXPECT_EQ(UnitCount(), 0) << "released over no build position";
}

// Each blocked case has a single cause: jam, cool-down and lock come with 100 gold to spare, so a
// lack of gold cannot be what stops the drag. The first two cases sit on either side of the exact
// price.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardStateTest,
    ::testing::Values(CardStateCase{"ready", false, 0, false, false, true, false, false},
                      CardStateCase{"one gold short", false, -1, false, false, false, false, true},
                      CardStateCase{"jammed", true, 100, false, false, false, true, false},
                      CardStateCase{"cooling down", false, 100, true, false, false, false, false},
                      CardStateCase{"locked", false, 100, false, true, false, false, false}));

TEST_F(CardField, TheJamCoversEveryUnitCardAndLiftsWithIt) {
  UnitSelect& a = MakeCard("01");
  UnitSelect& b = MakeCard("02");
  gameplay().isBlockUnitSelectByEnemy = true;
  RunFor(0.25);
  EXPECT_TRUE(a.blockByZombie->ActiveSelf());
  EXPECT_TRUE(b.blockByZombie->ActiveSelf());
  gameplay().isBlockUnitSelectByEnemy = false;
  // Changing the flag does not touch the cards; each one shows it at its next refresh, hence a
  // wait after either change.
  RunFor(0.25);
  EXPECT_FALSE(a.blockByZombie->ActiveSelf());
  EXPECT_TRUE(a.isCanSelect);
}

TEST_F(CardField, ALockedCardShowsTheLock) {
  UnitSelect& card = MakeCard("05", true);
  // Asserted, because the next line dereferences the picture.
  ASSERT_NE(card.iconSprite->GetSprite(), nullptr);
  EXPECT_EQ(card.iconSprite->GetSprite()->path, UnitSelect::kLockIcon);
  EXPECT_EQ(card.iconSprite->color, UnitSelect::kLockedIcon);
}

// ---- Dragging ----

TEST_F(CardField, ADropOnAFreePositionPlacesTheUnitInThatLaneAndCostsItsPrice) {
  UnitSelect& card = MakeCard("01");
  // Without this refresh the card would not yet be selectable and the press would start no drag.
  RunFor(0.25);
  Press(At(card));
  Master::isGameStart = false;  // no income: the gold stays as it is
  // Read after the press, so the check below also shows that the price is taken at the release and
  // not when the drag begins.
  const int gold = gameplay().gold;
  ASSERT_TRUE(card.unit);
  // Kept separately, since the card lets go of its unit at the release while the unit lives on.
  Entity& dragged = *card.unit;
  UnitController& unit = *dragged.GetComponent<UnitController>();
  EXPECT_FALSE(unit.status.IsActive);
  EXPECT_FALSE(unit.boxCollider2D->TakesPart()) << "a dragged unit stays out of the finger's way";

  Entity& target = Position(3, 2);
  EXPECT_TRUE(target.ActiveSelf()) << "free positions show while a card is dragged";
  MoveTo(target.Position());
  Step();
  EXPECT_EQ(target.GetComponentInChildren<SpriteRenderer>()->color, LaneController::kHighlightColor);
  EXPECT_LT(Distance(dragged.Position(), target.Position()), 0.01f) << "the unit follows the finger";

  Release();
  EXPECT_TRUE(unit.status.IsActive);
  EXPECT_EQ(unit.status.CurrentLane, 3) << "the lane is the number in the lane's name";
  EXPECT_EQ(lanes().GetUnitAtPosition(&target), &dragged);
  EXPECT_EQ(gameplay().gold, gold - card.unitData.Price);
  EXPECT_TRUE(card.isCountingdown);
  EXPECT_FALSE(card.unit);
  EXPECT_FALSE(target.ActiveSelf()) << "the positions hide again";
  // The unit glides onto the exact spot after the drop, so the tolerance shrinks from 0.01 to
  // 0.0001 only after this wait.
  RunFor(0.4);
  EXPECT_LT(Distance(dragged.Position(), target.Position()), 1e-4f);
  EXPECT_EQ(BattleRecord::UnitsPlaced(), 1);

  // The position is taken: the next drag does not offer it.
  card.isCountingdown = false;
  // The cool-down and the stopped game would each prevent the second drag, so both are undone
  // before the refresh.
  Master::isGameStart = true;
  RunFor(0.25);
  Press(At(card));
  EXPECT_FALSE(target.ActiveSelf());
  Release();
}

TEST_F(CardField, ADropBetweenPositionsRemovesTheUnitAndCostsNothing) {
  UnitSelect& card = MakeCard("01");
  RunFor(0.25);
  Press(At(card));
  Master::isGameStart = false;
  const int gold = gameplay().gold;
  ASSERT_TRUE(card.unit);
  // A handle, because the release destroys the unit and the test asks for exactly that.
  Handle<Entity> dragged = card.unit;
  const Vec2 a = Position(2, 0).Position();
  const Vec2 b = Position(2, 1).Position();
  // Halfway between two neighbouring positions of one lane, so the finger is on neither.
  MoveTo((a + b) / 2);
  Release();
  EXPECT_FALSE(dragged);
  EXPECT_EQ(gameplay().gold, gold);
  EXPECT_FALSE(card.isCountingdown);
  EXPECT_EQ(BattleRecord::UnitsPlaced(), 0);
}

TEST_F(CardField, TheCoolDownLastsWhileItsOverlayDrains) {
  UnitSelect& card = MakeCard("01");
  card.StartCountdown();
  PictureWidget& overlay = *card.countdown;
  EXPECT_TRUE(overlay.GetEntity().ActiveSelf());
  RunFor(1);
  // A TimeCountdownSelect of 10 gives 250 steps of at least 0.02 s, so 5 s or more. The cool-down
  // can thus end well before the full value, which serves below as the time limit.
  EXPECT_TRUE(card.isCountingdown);
  EXPECT_GT(overlay.FillAmount(), 0);
  EXPECT_LT(overlay.FillAmount(), 1);
  // One step every 0.02 s of game time and at least one frame, time / 0.04 steps in all.
  ASSERT_TRUE(RunUntil([&] { return !card.isCountingdown; }, card.unitData.TimeCountdownSelect));
  EXPECT_FALSE(overlay.GetEntity().ActiveSelf());
  // The overlay drains towards 0 and is filled again when it hides.
  EXPECT_EQ(overlay.FillAmount(), 1) << "ready for the next cool-down";
}

}  // namespace
}  // namespace lh::test
