// Queries: ray casts ordered by distance, point hits and circle overlap with layer masks, and the
// world box a collider reads from its entity's transform.

#include "tests/engine/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

using NameList = std::vector<std::string>;
constexpr int kUnit = 8, kEnemy = 9;
constexpr std::uint32_t kAll = PhysicsWorld::kAllLayers;
// Layer n is bit n of a mask, so this clears bit 9 alone and lets the other 31 layers through.
constexpr std::uint32_t kNotEnemy = ~(1u << kEnemy);
constexpr std::uint32_t kOnlyEnemy = 1u << kEnemy;

struct RayCase {
  const char* label;
  Vec2 origin;
  Vec2 direction;
  float distance;
  std::uint32_t mask;
  NameList expected;
  std::vector<float> distances;
};
class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  // The boxes are one unit wide, so a ray along +x enters half a unit before each centre: "near"
  // at x = 2 is hit at 1.5. "start" covers the origin, so a ray from there meets it at distance 0.
  void SetUp() override {
    // Made out of distance order on purpose.
    Box("far", {6, 0}, {1, 1});
    Box("mid", {4, 0}, {1, 1}, kEnemy);
    Box("near", {2, 0}, {1, 1});
    Box("above", {4, 3}, {1, 1});
    Box("start", {0, 0}, {1, 1});
    // The twins fill the same place, so distance cannot order them and the order of joining has to
    // decide.
    Box("twin1", {0, -5}, {1, 1});
    Box("twin2", {0, -5}, {1, 1});
  }
};

TEST_P(RaycastTest, HitsEveryColliderNearestFirst) {
  const RayCase& c = GetParam();
  const auto hits = physics->RaycastAll(c.origin, c.direction, c.distance, c.mask);
  NameList names;
  std::vector<float> distances;
  for (const RaycastHit& h : hits) {
    names.push_back(h.entity->Name());
    distances.push_back(h.distance);
    // A hit carries both a collider and an entity, and the two must belong together.
    EXPECT_EQ(h.collider->GetEntity().Name(), h.entity->Name());
  }
  EXPECT_EQ(names, c.expected);
  // An assert, not an expect: the loop below indexes c.distances and names by the same i, so a
  // length mismatch has to end the test here.
  ASSERT_EQ(distances.size(), c.distances.size());
  for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], c.distances[i], 1e-5f) << names[i];
}

const float kInf = PhysicsWorld::kNoLimit;
// Limited stops at 3.5, exactly the left edge of "mid", so the limit is inclusive. LongDirection
// has a direction of length 2 yet expects the same distances, so they are world units and not
// multiples of the direction. Diagonal reaches "near" (x from 1.5, y from -0.5) after 1.5 along
// each axis, which is 1.5 * sqrt(2) = 2.12132, and "above" after 4 along each, 5.65685. It passes
// over "mid", having left its y range at x = 2, before x = 3.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastTest,
    ::testing::Values(
        RayCase{"PlusX", {0, 0}, {1, 0}, kInf, kAll, {"start", "near", "mid", "far"}, {0, 1.5f, 3.5f, 5.5f}},
        RayCase{"LongDirection", {0, 0}, {2, 0}, kInf, kAll, {"start", "near", "mid", "far"}, {0, 1.5f, 3.5f, 5.5f}},
        RayCase{"Limited", {0, 0}, {1, 0}, 3.5f, kAll, {"start", "near", "mid"}, {0, 1.5f, 3.5f}},
        RayCase{"Masked", {0, 0}, {1, 0}, kInf, kNotEnemy, {"start", "near", "far"}, {0, 1.5f, 5.5f}},
        RayCase{"MinusX", {7, 0}, {-1, 0}, kInf, kAll, {"far", "mid", "near", "start"}, {0.5f, 2.5f, 4.5f, 6.5f}},
        RayCase{"Upwards", {4, -3}, {0, 1}, kInf, kAll, {"mid", "above"}, {2.5f, 5.5f}},
        RayCase{"Diagonal", {0, -1.5f}, {1, 1}, kInf, kAll, {"near", "above"}, {2.12132f, 5.65685f}},
        RayCase{"EqualDistancesInJoiningOrder", {-3, -5}, {1, 0}, kInf, kAll, {"twin1", "twin2"}, {2.5f, 2.5f}},
        RayCase{"ZeroDirectionIsAPoint", {2, 0.2f}, {0, 0}, kInf, kAll, {"near"}, {0}},
        RayCase{"Miss", {0, 10}, {1, 0}, kInf, kAll, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, RaycastReportsWhereTheRayEnters) {
  // Spans x 2 to 4 and y -1 to 3, so the ray along y = 0 enters at (2, 0), well away from the
  // box's centre line.
  Box("wall", {3, 1}, {2, 4});
  const auto hits = physics->RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, 2, 1e-6f);
  EXPECT_NEAR(hits[0].point.y, 0, 1e-6f);
}

struct AreaCase {
  const char* label;
  Vec2 center;
  float radius;  // below 0: a point query at `center`
  std::uint32_t mask;
  NameList expected;
};
class AreaTest : public PhysicsTest, public ::testing::WithParamInterface<AreaCase> {
 protected:
  void SetUp() override {
    Box("e1", {1, 0}, {1, 1}, kEnemy);      // nearest point 0.5 from the origin
    Box("e2", {2, 0}, {1, 1}, kEnemy);      // 1.5
    Box("u1", {0, 1}, {1, 1}, kUnit);       // 0.5
    Box("corner", {1, 1}, {1, 1}, kEnemy);  // corner (0.5, 0.5): 0.7071
    // Covers the origin, so it would turn up in the circle cases centred there if inactive
    // entities were not left out.
    Box("hidden", {0, 0}, {1, 1}, kEnemy).SetActive(false);
  }
};

TEST_P(AreaTest, FindsCollidersInJoiningOrder) {
  const AreaCase& c = GetParam();
  // The sign of the radius picks the query, so one table serves both. A radius of 0 still goes to
  // OverlapCircle.
  const auto hits = c.radius < 0 ? physics->PointHits(c.center, c.mask) : physics->OverlapCircle(c.center, c.radius, c.mask);
  EXPECT_EQ(Names(hits), c.expected);
}

// Touching counts: radius 0.5 just reaches "e1" and "u1", and 1.5 just reaches "e2". The corner at
// 0.7071 lies between the radii 0.70 and 0.71, which tells a true circle test from one against the
// circle's bounding square. Point (0.5, 0.5) is on the border of three boxes and finds them all.
INSTANTIATE_TEST_SUITE_P(
    Physics, AreaTest,
    ::testing::Values(AreaCase{"CircleShort", {0, 0}, 0.4f, kAll, {}},
                      AreaCase{"CircleTouching", {0, 0}, 0.5f, kAll, {"e1", "u1"}},
                      AreaCase{"CircleTouchingEnemies", {0, 0}, 0.5f, kOnlyEnemy, {"e1"}},
                      AreaCase{"CornerJustOutside", {0, 0}, 0.70f, kAll, {"e1", "u1"}},
                      AreaCase{"CornerInside", {0, 0}, 0.71f, kAll, {"e1", "u1", "corner"}},
                      AreaCase{"WideEnemies", {0, 0}, 1.5f, kOnlyEnemy, {"e1", "e2", "corner"}},
                      AreaCase{"ZeroRadiusInside", {1, 0}, 0.0f, kAll, {"e1"}},
                      AreaCase{"PointInside", {1, 0}, -1, kAll, {"e1"}},
                      AreaCase{"PointOnSharedCorner", {0.5f, 0.5f}, -1, kAll, {"e1", "u1", "corner"}},
                      AreaCase{"PointMasked", {0.5f, 0.5f}, -1, 1u << kUnit, {"u1"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, NegativeRadiusFindsNothing) {
  // The box covers the centre, so its distance is 0. Comparing squares alone, 0 against (-1) *
  // (-1) = 1, would report it.
  Box("e", {0, 0}, {1, 1});
  EXPECT_TRUE(physics->OverlapCircle({0, 0}, -1).empty());
}

TEST_F(PhysicsTest, CollidersLeaveAfterTheSweepReorderedThem) {
  // Ten boxes in a row trade places end for end, so the sweep puts them in another order; then some
  // leave, in an order unrelated to either, while a new one joins between two departures.
  constexpr int kBoxes = 10;
  std::vector<Entity*> boxes;
  for (int i = 0; i < kBoxes; ++i) boxes.push_back(&Box("b" + std::to_string(i), {10.0f * i, 0}, {1, 1}));
  Step();
  // Box i goes from 10 * i to 10 * (9 - i), so b3 moves from x = 30 to x = 60 and the
  // left-to-right order is fully reversed.
  for (int i = 0; i < kBoxes; ++i) boxes[i]->SetPosition({10.0f * (kBoxes - 1 - i), 0});
  Step();
  world->DestroyNow(*boxes[3]);
  world->DestroyNow(*boxes[8]);
  // Spans 34.5 to 35.5, in the gap between the boxes at 30 and 40, so it cannot show up in their
  // point queries.
  Box("late", {35, 0}, {1, 1});
  world->DestroyNow(*boxes[0]);
  Step();
  // Each survivor must be found alone at its new place. A removal that took out the wrong collider
  // would show here as a missing or foreign name.
  for (int i : {1, 2, 4, 5, 6, 7, 9}) {
    const Vec2 at{10.0f * (kBoxes - 1 - i), 0};
    EXPECT_EQ(Names(physics->PointHits(at)), (NameList{"b" + std::to_string(i)})) << i;
  }
  for (int i : {0, 3, 8}) EXPECT_TRUE(physics->PointHits({10.0f * (kBoxes - 1 - i), 0}).empty()) << i;
  EXPECT_EQ(Names(physics->PointHits({35, 0})), (NameList{"late"}));
  // Ten boxes, less three destroyed, plus "late".
  EXPECT_EQ(physics->ColliderCount(), 8u);
}

struct BoxCase {
  const char* label;
  float parentScale;
  Vec2 position;  // local, under the parent
  Vec2 scale;
  float rotation;
  Vec2 size;
  Vec2 offset;
  Vec2 center;  // expected world box
  Vec2 extent;
};
class WorldBoxTest : public PhysicsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(WorldBoxTest, FollowsTheTransform) {
  const BoxCase& c = GetParam();
  Entity& root = world->CreateEntity("Gameplay Root");
  root.SetLocalScale({c.parentScale, c.parentScale});
  // The root's own position is not scaled by its scale, so x = 0.5 is added unchanged to each
  // expected centre.
  root.SetLocalPosition({0.5f, 0});
  Entity& e = world->CreateEntity("thing", &root);
  e.SetLocalPosition(c.position);
  e.SetLocalScale(c.scale);
  e.SetLocalRotation(c.rotation);
  auto& collider = e.AddComponent<BoxCollider>();
  collider.SetSize(c.size);
  collider.SetOffset(c.offset);
  const Rect box = collider.WorldBox();
  EXPECT_NEAR(box.center.x, c.center.x, 1e-5f);
  EXPECT_NEAR(box.center.y, c.center.y, 1e-5f);
  EXPECT_NEAR(box.size.x, c.extent.x, 1e-5f);
  EXPECT_NEAR(box.size.y, c.extent.y, 1e-5f);
  // The queries read the same box.
  EXPECT_EQ(physics->PointHits(box.center).size(), 1u);
}

// Plain: centre x is 0.5 root + 2 position + 1 offset = 3.5. Flipped: the scale of -2 turns the
// offset 1 into -2, giving 0.5 - 2 = -1.5, while the width stays positive at 2. Turned: a quarter
// turn swaps the extent 4 by 2 into 2 by 4. VirtualPixels: position, offset and size all shrink by
// 360, the root's 0.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Physics, WorldBoxTest,
    ::testing::Values(
        BoxCase{"Plain", 1, {2, 3}, {1, 1}, 0, {4, 2}, {1, 0}, {3.5f, 3}, {4, 2}},
        BoxCase{"VirtualPixels", 1 / 360.0f, {490, 0}, {1, 1}, 0, {100, 200}, {0, 50}, {0.5f + 490 / 360.0f, 50 / 360.0f},
                {100 / 360.0f, 200 / 360.0f}},
        BoxCase{"Flipped", 1, {0, 0}, {-2, 1}, 0, {1, 1}, {1, 0}, {-1.5f, 0}, {2, 1}},
        BoxCase{"Turned", 1, {0, 0}, {1, 1}, 90, {4, 2}, {0, 0}, {0.5f, 0}, {2, 4}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace lh::test
