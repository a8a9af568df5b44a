// A step looks again only at the colliders whose box, layer or part-taking may have changed: every
// way a collider can change must still be seen in the next step, by every collider of the entity, and
// one that stands still keeps its contacts.

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

using Log = std::vector<std::string>;
constexpr int kOtherLayer = 1;

/// The world the cases change: "a" stands at the origin; "b" lies under "holder" under "outer", with
/// a far-away "elsewhere" to move it under. Layer 0 does not collide with kOtherLayer.
struct Scene {
  Entity& a;
  Entity& b;
  Entity& holder;
  Entity& outer;
  Entity& elsewhere;
  World& world;
};

struct ChangeCase {
  const char* name;
  Vec2 bAt;  ///< b's local position under its holder
  int bLayer;
  bool touchingBefore;
  std::function<void(Scene&)> change;
  bool touchingAfter;
  std::function<void(Scene&)> undo;  ///< back to the state before, or empty
};

class ChangedColliderTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void ExpectTouching(bool touching, bool heard, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(physics->ContactCount(), touching ? 1u : 0u);
    EXPECT_EQ(TakeLog(), heard ? (Log{"a contact b", "b contact a"}) : Log{});
  }
};

TEST_P(ChangedColliderTest, TheNextStepSeesTheChange) {
  const ChangeCase& c = GetParam();
  physics->LayerCollisions().Set(0, kOtherLayer, false);
  Entity& a = Box("a", {0, 0}, {1, 1});
  Entity& outer = world->CreateEntity("outer");
  Entity& holder = world->CreateEntity("holder", &outer);
  Entity& elsewhere = world->CreateEntity("elsewhere");
  elsewhere.SetLocalPosition({100, 0});
  Entity& b = Box("b", {}, {1, 1}, c.bLayer, &holder);
  b.SetLocalPosition(c.bAt);
  Scene scene{a, b, holder, outer, elsewhere, *world};

  Step(3);  // everything has stood still for a while
  ExpectTouching(c.touchingBefore, c.touchingBefore, "before");

  c.change(scene);
  Step();
  ExpectTouching(c.touchingAfter, c.touchingAfter && !c.touchingBefore, "after the change");
  Step(3);  // and it stays so while nothing changes
  ExpectTouching(c.touchingAfter, false, "standing after the change");

  if (!c.undo) return;
  c.undo(scene);
  Step();
  ExpectTouching(c.touchingBefore, c.touchingBefore && !c.touchingAfter, "after the undo");
}

const Vec2 kApart{3, 0};
const Vec2 kOver{0.5f, 0};

INSTANTIATE_TEST_SUITE_P(
    Physics, ChangedColliderTest,
    ::testing::Values(
        ChangeCase{"MovesItself", kApart, 0, false, [](Scene& s) { s.b.SetPosition(kOver); }, true,
                   [](Scene& s) { s.b.SetPosition(kApart); }},
        ChangeCase{"ParentMoves", kApart, 0, false, [](Scene& s) { s.holder.SetLocalPosition({-2.5f, 0}); }, true,
                   [](Scene& s) { s.holder.SetLocalPosition({}); }},
        ChangeCase{"GrandparentMoves", kApart, 0, false, [](Scene& s) { s.outer.SetLocalPosition({-2.5f, 0}); }, true,
                   [](Scene& s) { s.outer.SetLocalPosition({}); }},
        ChangeCase{"ParentShrinks", kApart, 0, false, [](Scene& s) { s.holder.SetLocalScale({0.1f, 1}); }, true,
                   [](Scene& s) { s.holder.SetLocalScale({1, 1}); }},
        ChangeCase{"Grows", kApart, 0, false, [](Scene& s) { s.b.GetComponent<BoxCollider>()->SetSize({6, 1}); }, true,
                   [](Scene& s) { s.b.GetComponent<BoxCollider>()->SetSize({1, 1}); }},
        ChangeCase{"BoxShifted", kApart, 0, false,
                   [](Scene& s) { s.b.GetComponent<BoxCollider>()->SetOffset({-2.5f, 0}); }, true,
                   [](Scene& s) { s.b.GetComponent<BoxCollider>()->SetOffset({}); }},
        ChangeCase{"LayerChanged", kOver, kOtherLayer, false, [](Scene& s) { s.b.SetLayer(0); }, true,
                   [](Scene& s) { s.b.SetLayer(kOtherLayer); }},
        ChangeCase{"Hidden", kOver, 0, true, [](Scene& s) { s.b.SetActive(false); }, false,
                   [](Scene& s) { s.b.SetActive(true); }},
        ChangeCase{"ParentHidden", kOver, 0, true, [](Scene& s) { s.outer.SetActive(false); }, false,
                   [](Scene& s) { s.outer.SetActive(true); }},
        ChangeCase{"Disabled", kOver, 0, true, [](Scene& s) { s.b.GetComponent<BoxCollider>()->SetEnabled(false); },
                   false, [](Scene& s) { s.b.GetComponent<BoxCollider>()->SetEnabled(true); }},
        ChangeCase{"MovedUnderAnotherParent", kOver, 0, true, [](Scene& s) { s.b.SetParent(&s.elsewhere); }, false,
                   [](Scene& s) { s.b.SetParent(&s.holder); }},
        // Destroyed before the step of its frame: it touches nothing in that step already.
        ChangeCase{"ColliderDestroyed", kOver, 0, true,
                   [](Scene& s) { s.world.Destroy(*s.b.GetComponent<BoxCollider>()); }, false, nullptr},
        ChangeCase{"ParentDestroyed", kOver, 0, true, [](Scene& s) { s.world.Destroy(s.holder); }, false, nullptr}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StandingCollidersKeepTheirContactsWhileOthersMove) {
  // Two towers stand touching; a shot flies through both and on. The towers' contact is heard once
  // and stays; the shot meets each tower once, in the frame it reaches it.
  Entity& left = Box("left", {0, 0}, {1, 1});
  Entity& right = Box("right", {0.9f, 0}, {1, 1});
  Entity& shot = Box("shot", {-2, 0}, {0.2f, 0.2f});
  Step();
  EXPECT_EQ(TakeLog(), (Log{"left contact right", "right contact left"}));

  Log heard;
  for (int frame = 0; frame < 16; ++frame) {
    shot.SetPosition(shot.Position() + Vec2{0.25f, 0});  // at -2 + 0.25 * (frame + 1)
    Step();
    for (const std::string& line : TakeLog()) heard.push_back(std::to_string(frame) + " " + line);
    EXPECT_TRUE(physics->AreTouching(ColliderOf(left), ColliderOf(right))) << "frame " << frame;
  }
  // Its right edge reaches the left tower (-0.5) at x = -0.5 and the right one (0.4) at x = 0.5.
  EXPECT_EQ(heard, (Log{"5 left contact shot", "5 shot contact left", "9 right contact shot", "9 shot contact right"}));
  EXPECT_FALSE(physics->AreTouching(ColliderOf(left), ColliderOf(shot)));
  EXPECT_FALSE(physics->AreTouching(ColliderOf(right), ColliderOf(shot)));
  EXPECT_EQ(physics->ContactCount(), 1u);
}

TEST_F(PhysicsTest, EveryColliderOfAnEntityFollowsItsMoves) {
  // A character with a body and a far-off second box: each must follow the character, also once the
  // other has left.
  Box("a", {0, 0}, {1, 1});
  Entity& twoBoxes = Box("twoBoxes", {3, 0}, {1, 1});
  twoBoxes.AddComponent<BoxCollider>().SetOffset({0, 50});
  BoxCollider& body = ColliderOf(twoBoxes);
  Step(2);
  ASSERT_EQ(physics->ContactCount(), 0u);

  twoBoxes.SetPosition({0.5f, 0});  // the body meets a
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact twoBoxes", "twoBoxes contact a"}));
  twoBoxes.SetPosition({0.5f, -50});  // now the second box does, and the body has parted
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact twoBoxes", "twoBoxes contact a"}));
  EXPECT_EQ(physics->ContactCount(), 1u);

  world->Destroy(body);
  Step();
  twoBoxes.SetPosition({0.5f, 0});  // the second box alone: parted
  Step();
  EXPECT_EQ(physics->ContactCount(), 0u);
  twoBoxes.SetPosition({0.5f, -50});
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a contact twoBoxes", "twoBoxes contact a"}));
}

TEST_F(PhysicsTest, QueriesBetweenStepsSeeTheCurrentBoxes) {
  Entity& a = Box("a", {0, 0}, {1, 1});
  Box("b", {5, 0}, {1, 1});
  Step(2);
  EXPECT_EQ(Names(physics->PointHits({5, 0})), (Log{"b"})) << "standing: found where it stands";
  a.SetPosition({5, 0.2f});
  EXPECT_EQ(Names(physics->PointHits({5, 0})), (Log{"a", "b"})) << "moved since the step";
  EXPECT_TRUE(physics->PointHits({0, 0}).empty());
  EXPECT_EQ(Names(physics->OverlapCircle({5, 1}, 0.3f)), (Log{"a"}));
  ColliderOf(a).SetSize({0.1f, 0.1f});
  EXPECT_TRUE(physics->OverlapCircle({5, 1}, 0.3f).empty()) << "shrunk since the step";
  a.SetActive(false);
  const auto hits = physics->RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 1u) << "hidden since the step";
  EXPECT_EQ(hits[0].entity->Name(), "b");
  Step();
  a.SetActive(true);
  EXPECT_EQ(Names(physics->PointHits({5, 0.2f})), (Log{"a", "b"})) << "shown since the step";
}

}  // namespace
}  // namespace lh::test
