// Contact-enter events: once per new overlap, to both sides, solid or trigger, filtered by the
// layer matrix, and safe when callbacks add or remove colliders.

#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

using Log = std::vector<std::string>;

TEST_F(PhysicsTest, ContactFiresOncePerNewOverlapToBothSides) {
  Box("a", {0, 0}, {1, 1});
  Entity& b = Box("b", {0.5f, 0}, {1, 1});
  Box("far", {10, 0}, {1, 1});

  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact b", "b contact a"}));

  Step(5);  // still overlapping: nothing more
  EXPECT_TRUE(TakeLog().empty());

  b.SetPosition({3, 0});  // parted
  Step();
  EXPECT_TRUE(TakeLog().empty());

  b.SetPosition({1, 0});  // edges meet: touching counts, and it is a new contact
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact b", "b contact a"}));
}

struct TriggerCase {
  bool aTrigger;
  bool bTrigger;
  const char* kind;
};
class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, EitherSideTriggerMakesBothHearTrigger) {
  ColliderOf(Box("a", {0, 0}, {1, 1})).isTrigger = GetParam().aTrigger;
  ColliderOf(Box("b", {0, 0.5f}, {1, 1})).isTrigger = GetParam().bTrigger;
  Step();
  const std::string kind = GetParam().kind;
  EXPECT_EQ(TakeLog(), (Log{"a " + kind + " b", "b " + kind + " a"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerTest,
                         ::testing::Values(TriggerCase{false, false, "contact"}, TriggerCase{true, false, "trigger"},
                                           TriggerCase{false, true, "trigger"}, TriggerCase{true, true, "trigger"}));

TEST_F(PhysicsTest, LayerMatrixFiltersContacts) {
  constexpr int kUnit = 8, kEnemy = 9;
  physics->LayerCollisions().Set(kUnit, kEnemy, false);
  Box("unit", {0, 0}, {1, 1}, kUnit);
  Box("enemy", {0.2f, 0}, {1, 1}, kEnemy);
  Box("unit2", {-0.2f, 0}, {1, 1}, kUnit);
  Step();
  // Unit with unit still touches; unit with enemy does not, either way round.
  EXPECT_EQ(TakeLog(), (Log{"unit contact unit2", "unit2 contact unit"}));
  EXPECT_FALSE(physics->LayerCollisions().Collide(kEnemy, kUnit));

  physics->LayerCollisions().Set(kEnemy, kUnit, true);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"unit contact enemy", "enemy contact unit", "enemy contact unit2", "unit2 contact enemy"}));
}

TEST_F(PhysicsTest, DisabledAndHiddenCollidersLeaveTheirContacts) {
  Entity& a = Box("a", {0, 0}, {1, 1});
  Entity& b = Box("b", {0.5f, 0}, {1, 1});
  ColliderOf(b).SetEnabled(false);
  Step();
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(Names(physics->PointHits({0.25f, 0})), (Log{"a"}));

  ColliderOf(b).SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact b", "b contact a"}));

  a.SetActive(false);  // hidden: out of every contact and query
  Step();
  EXPECT_TRUE(physics->PointHits({-0.25f, 0}).empty());
  a.SetActive(true);  // shown again over the same box: a new contact
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact b", "b contact a"}));
  EXPECT_TRUE(physics->AreTouching(ColliderOf(a), ColliderOf(b)));
}

TEST_F(PhysicsTest, ColliderRemovedAtFirstContactMissesTheOthers) {
  // A mine under two enemies removes its collider at the first contact: one enemy only is hit.
  Entity& mine = Box("mine", {0, 0}, {1, 1});
  Box("enemy1", {0.3f, 0}, {1, 1});
  Box("enemy2", {-0.3f, 0}, {1, 1});
  mine.GetComponent<ContactProbe>()->onEnter = [this](ContactProbe& self, Entity&) {
    if (auto* c = self.GetEntity().GetComponent<BoxCollider>()) world->Destroy(*c);
  };
  Step();
  EXPECT_EQ(TakeLog(), (Log{"mine contact enemy1", "enemy1 contact mine", "enemy1 contact enemy2", "enemy2 contact enemy1"}));
  Step();
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(physics->ColliderCount(), 2u);
}

TEST_F(PhysicsTest, EntityDestroyedNowInsideCallbackIsSkipped) {
  Entity& bullet = Box("bullet", {0, 0}, {1, 1});
  Box("enemy", {0.5f, 0}, {1, 1});
  Box("wall", {0.9f, 0}, {1, 1});  // touches the enemy too
  bullet.GetComponent<ContactProbe>()->onEnter = [this](ContactProbe&, Entity& other) {
    if (other.Name() == "enemy") world->DestroyNow(other);
  };
  Step();
  // The enemy is gone before it could hear the bullet or the wall.
  EXPECT_EQ(TakeLog(), (Log{"bullet contact enemy", "bullet contact wall", "wall contact bullet"}));
  EXPECT_EQ(world->Find("enemy"), nullptr);
  EXPECT_EQ(physics->ColliderCount(), 2u);
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PhysicsTest, ColliderAddedInsideCallbackJoinsAfterTheStep) {
  Entity& a = Box("a", {0, 0}, {1, 1});
  Box("b", {0.5f, 0}, {1, 1});
  int spawned = 0;
  a.GetComponent<ContactProbe>()->onEnter = [&](ContactProbe&, Entity&) {
    EXPECT_TRUE(physics->IsLocked());
    Box("spawn" + std::to_string(++spawned), {0.25f, 0}, {1, 1});
    EXPECT_EQ(Names(physics->PointHits({0.25f, 0})).back(), "spawn" + std::to_string(spawned));  // queries see it at once
  };
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact b", "b contact a"}));
  EXPECT_FALSE(physics->IsLocked());
  EXPECT_EQ(physics->ColliderCount(), 3u);

  Step();  // the new one touches both from this step on; `a` spawns one more, for the next step
  EXPECT_EQ(TakeLog(), (Log{"a contact spawn1", "spawn1 contact a", "b contact spawn1", "spawn1 contact b"}));
  EXPECT_EQ(physics->ColliderCount(), 4u);
}

TEST_F(PhysicsTest, PausedGameReportsContactsAfterThePause) {
  Box("a", {0, 0}, {1, 1});
  Entity& b = Box("b", {5, 0}, {1, 1});
  Step();
  world->GetTime().SetTimeScale(0);
  b.SetPosition({0.5f, 0});
  Step(3);
  EXPECT_TRUE(TakeLog().empty());
  world->GetTime().SetTimeScale(1);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact b", "b contact a"}));
}

TEST_F(PhysicsTest, CollidersOfOneEntityDoNotTouchEachOther) {
  Entity& a = Box("a", {0, 0}, {1, 1});
  a.AddComponent<BoxCollider>().SetSize({2, 2});
  Box("child", {0, 0}, {1, 1}, 0, &a);  // a child is an entity of its own and does touch
  Step();
  Log heard = TakeLog();
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Log{"a contact child", "a contact child", "child contact a", "child contact a"}));
}

}  // namespace
}  // namespace lh::test
