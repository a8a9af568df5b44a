// The three skills on the real battle scene, aimed from their cards: the mine on a build position,
// the freezing burst and its radius, the airstrike's rockets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/cards/SkillSelect.h"
#include "battle/enemies/EnemyController.h"
#include "battle/skills/Skill_02.h"
#include "battle/skills/Skill_03.h"
#include "battle/skills/Skill_03_Airplane.h"
#include "battle/skills/Skill_03_Rocket.h"
#include "core/Master.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

// ToughEnemy hands out this many hit points and Lost subtracts from it, so both must use the same
// number. It is far above what the skills take, which keeps the enemies alive to be measured.
constexpr float kToughness = 10000;

// A skill comes into being under the skills root when its card is pressed or taken by key, follows
// the pointer, and acts or is cancelled at the release or click. SkillCount shows whether it still
// exists, and Quest whether the use was counted.
class SkillField : public UnitField {
 protected:
  void SetUp() override {
    StartQuietBattle();
    Master::isGameStart = true;
  }
  SkillSelect& MakeCard(const std::string& id) {
    Entity* entity = world().Instantiate("Skills/SkillSelect", gameplay().gameplayRoot.Get());
    entity->SetLocalPosition({200, 200});
    SkillSelect& card = *entity->GetComponent<SkillSelect>();
    card.skillData = *Master::SkillData->GetSkillDataByID(id);
    // SetInfo fills the card from skillData, so the data has to be assigned first.
    card.SetInfo();
    Step();
    return card;
  }
  static Vec2 At(const SkillSelect& card) { return card.GetEntity().Position(); }
  // Progress may already stand above zero, so tests read it before acting and compare with that
  // value: "03" counts mines, "04" bursts, "05" airstrikes.
  static int Quest(const char* id) { return Master::QuestData->GetCurrentProgressValue(id); }
  EnemyController& ToughEnemy(float x, int lane = kLane) {
    EnemyController& enemy = SpawnEnemy("01", x, lane);
    // The first frame gives the enemy its ordinary stats; the overrides must follow it.
    Step();
    enemy.data.MoveSpeed = 0;
    enemy.data.Health = kToughness;
    enemy.status.CurrentHealth = kToughness;
    return enemy;
  }
  static float Lost(const EnemyController& enemy) { return kToughness - enemy.status.CurrentHealth; }
  /// Skills aimed or acting now (roots under the skills root).
  int SkillCount() {
    // A finished skill may still be listed as a child, so destroyed ones are left out.
    int count = 0;
    for (const auto& child : gameplay().skillsRoot->Children())
      if (!child->IsDestroyed()) ++count;
    return count;
  }
};

// ---- The mine ----

TEST_F(SkillField, AMineReleasedAwayFromTheBuildPositionsIsCancelled) {
  SkillSelect& card = MakeCard("01");
  const int laid = Quest("03");
  Press(At(card));
  EXPECT_EQ(SkillCount(), 1);
  EXPECT_TRUE(Position(kLane, 0).ActiveSelf()) << "the mine's card shows the free positions";
  // Half a world unit above the spot is off every build position, which turns the release into a
  // cancel.
  MoveTo(Position(kLane, 0).Position() + Vec2{0, 0.5f});
  Release();
  Step();
  EXPECT_EQ(SkillCount(), 0);
  EXPECT_EQ(Quest("03"), laid);
  EXPECT_FALSE(card.isCountingdown);
  EXPECT_FALSE(Position(kLane, 0).ActiveSelf());
}

TEST_F(SkillField, ALaidMineHoldsItsPositionAndHurtsOnlyTheFirstEnemyToTouchIt) {
  SkillSelect& card = MakeCard("01");
  const int laid = Quest("03");
  Entity& spot = Position(kLane, 3);
  Press(At(card));
  MoveTo(spot.Position());
  Step();
  Release();
  EXPECT_EQ(Quest("03"), laid + 1);
  EXPECT_TRUE(card.isCountingdown);
  ASSERT_NE(lanes().GetUnitAtPosition(&spot), nullptr);
  RunFor(0.4);  // the mine settles onto the position
  // Offers the free positions without a drag, to ask whether the mine's spot is among them; they
  // are hidden again so the field is as before.
  lanes().ShowUnitPositionsAvailable();
  EXPECT_FALSE(spot.ActiveSelf()) << "no unit can be placed on the mine";
  lanes().HideUnitPosition();

  // Two enemies step onto it in the same moment.
  EnemyController& a = ToughEnemy(600);
  EnemyController& b = ToughEnemy(600);
  // Only x is taken from the spot; the enemies keep their own height. Both are moved before the
  // next frame, so they touch the mine together.
  const Vec2 onMine{spot.LocalPosition().x, a.GetEntity().LocalPosition().y};
  a.GetEntity().SetLocalPosition(onMine);
  b.GetEntity().SetLocalPosition(onMine);
  RunFor(1.5);
  // Which of the two is hit is left open, so the losses are added: one full hit in total, where
  // two would give double.
  EXPECT_FLOAT_EQ(Lost(a) + Lost(b), Master::SkillData->skill_01_data.Damage);
  EXPECT_EQ(SkillCount(), 0) << "the mine is gone after its explosion";
  EXPECT_EQ(lanes().GetUnitAtPosition(&spot), nullptr) << "and its position is free again";
}

// ---- The freezing burst ----

TEST_F(SkillField, TheBurstFreezesTheEnemiesWhoseCollidersMeetItsRadius) {
  EnemyController& inside = ToughEnemy(0);
  EnemyController& outside = ToughEnemy(0);
  Entity* made = world().Instantiate("Skills/Skill_02", gameplay().skillsRoot.Get());
  Step();
  // The component may sit on a child of the template, so the test moves `made`, the root, to shift
  // the whole burst.
  Skill_02& burst = *made->GetComponentInChildren<Skill_02>();
  // The burst reaches Raridus / 100 − 0.08 world units.
  const float radius = Master::SkillData->skill_02_data.Raridus / 100 - 0.08f;
  // Taken in world units like the radius. A Raridus of 100, for example, gives 1 - 0.08 = 0.92.
  const Rect box = inside.GetEntity().GetComponent<BoxCollider>()->WorldBox();
  // The circle reaches 0.005 world units into one enemy's box and ends 0.005 short of the other's.
  const Vec2 center{box.MinX() - radius + 0.005f, box.center.y};
  made->SetPosition(center);
  Entity& other = outside.GetEntity();
  // The second enemy goes to the left of the circle: it is shifted by the difference between where
  // its right side should be, 0.005 beyond the circle's left end, and where it is now.
  const float otherMaxX = other.GetComponent<BoxCollider>()->WorldBox().MaxX();
  other.SetPosition(other.Position() + Vec2{center.x - radius - 0.005f - otherMaxX, 0});
  const int used = Quest("04");
  EXPECT_TRUE(burst.Set());
  Step();
  EXPECT_TRUE(inside.status.IsFreezing);
  EXPECT_FALSE(outside.status.IsFreezing);
  EXPECT_EQ(Quest("04"), used + 1);
  EXPECT_EQ(SkillCount(), 0);
  // The extra 0.1 s keeps the check clear of the very frame in which the freeze ends.
  RunFor(Master::SkillData->skill_02_data.FreezeTime + 0.1);
  EXPECT_FALSE(inside.status.IsFreezing) << "the freeze lasts the skill's freeze time";
}

TEST_F(SkillField, ABurstOverNoEnemyStillCountsAndCoolsTheCardDown) {
  SkillSelect& card = MakeCard("02");
  const int used = Quest("04");
  Press(At(card));
  // No enemy has been spawned, so any point is a miss.
  MoveTo({0, 0});
  Release();
  EXPECT_EQ(Quest("04"), used + 1);
  EXPECT_TRUE(card.isCountingdown);
  Step();
  EXPECT_EQ(SkillCount(), 0);
}

TEST_F(SkillField, ACardTakenByItsKeyFollowsTheBarePointerAndGoesOffAtTheNextClick) {
  SkillSelect& card = MakeCard("02");
  const int used = Quest("04");
  ASSERT_TRUE(card.PickUpByKey());
  EXPECT_FALSE(card.PickUpByKey()) << "a taken card is not taken twice";
  ASSERT_EQ(SkillCount(), 1);
  const Vec2 aim{0.3f, 0.1f};
  MoveTo(aim);
  Step();
  // The count of one asserted above makes the first child the aimed skill.
  const Entity& aimed = *gameplay().skillsRoot->Children().front();
  EXPECT_NEAR(aimed.Position().x, aim.x, 0.01f) << "it follows the pointer with no button held";
  EXPECT_NEAR(aimed.Position().y, aim.y, 0.01f);
  EXPECT_EQ(Quest("04"), used) << "nothing goes off before the click";
  // Pressed at the same point, so the click does not move the aim.
  Press(aim);
  Release();
  EXPECT_EQ(Quest("04"), used + 1);
  EXPECT_TRUE(card.isCountingdown);
}

// ---- The airstrike ----

TEST_F(SkillField, EveryRocketLands150PixelsRightOfItsDrop20BelowTheChosenHeight) {
  Entity& rightEdge = *gameplay().outOfScreenPos[GameplayController::Right];
  // The airplane leaves by touching this edge, so it gets a collider if the scene has none; its
  // height of 1200 covers the flight path.
  if (!rightEdge.GetComponent<BoxCollider>()) rightEdge.AddComponent<BoxCollider>().SetSize({60, 1200});
  SkillSelect& card = MakeCard("03");
  const Entity& lane = *lanes().positionOfLane.at(kLane);
  const Vec2 chosen = lane.Parent()->TransformPoint(lane.LocalPosition() + Vec2{-100, 0});
  const int called = Quest("05");
  Press(At(card));
  MoveTo(chosen);
  Step();
  Release();
  EXPECT_EQ(Quest("05"), called + 1);
  EXPECT_TRUE(card.isCountingdown);

  // A row of enemies under the zone, 50 px apart, for the blasts to find.
  std::vector<EnemyController*> row;
  // Six enemies from -200 to 50 around the zone at -100. Each call runs one frame, so the strike
  // is already under way when the watch below begins.
  for (float x = -200; x <= 50; x += 50) row.push_back(&ToughEnemy(lane.LocalPosition().x + x));
  std::vector<Handle<Skill_03_Rocket>> rockets;
  bool planeGone = false;
  // Ends early once a rocket has been seen, the airplane is gone and no skill is left; otherwise
  // 240 frames are the limit, and the checks after the loop tell what was missing.
  for (int frame = 0; frame < 240 && !(planeGone && rockets.size() && SkillCount() == 0); ++frame) {
    for (Skill_03_Rocket* r : world().FindComponents<Skill_03_Rocket>()) {
      bool known = false;
      // The search returns the same living rockets every frame, so only new ones are added. A
      // handle to a destroyed rocket yields null and cannot match a new one.
      for (const auto& h : rockets) known = known || h.Get() == r;
      if (!known) rockets.emplace_back(r);
    }
    for (const auto& h : rockets) {
      if (const Skill_03_Rocket* r = h.Get()) {
        EXPECT_FLOAT_EQ(r->endPos.x - r->startPos.x, 150);
        // Rocket positions are local to the skills root, so the chosen world point is converted
        // before 20 is taken off.
        EXPECT_NEAR(r->endPos.y, gameplay().skillsRoot->InverseTransformPoint(chosen).y - 20, 0.01);
      }
    }
    // Found anew every frame, so a frame without an airplane before it appears is not remembered
    // as its departure.
    planeGone = world().FindComponents<Skill_03_Airplane>().empty();
    Step();
  }
  EXPECT_GE(rockets.size(), 1u) << "the airplane dropped nothing over the zone";
  EXPECT_TRUE(planeGone) << "the airplane leaves at the right edge";
  EXPECT_EQ(SkillCount(), 0) << "the zone goes with the airplane, the rockets after their blasts";
  float lost = 0;
  for (const EnemyController* e : row) {
    lost += Lost(*e);
    // The remainder must be zero: with a damage of 50, a loss of 100 is two rockets, while 70
    // would leave 20 and fail. An enemy that no blast reached passes with 0, which is why the sum
    // is checked as well.
    EXPECT_FLOAT_EQ(std::fmod(Lost(*e), Master::SkillData->skill_03_data.Damage), 0) << "whole rockets only";
  }
  EXPECT_GT(lost, 0) << "no blast reached the enemies under the zone";
}

}  // namespace
}  // namespace lh::test
