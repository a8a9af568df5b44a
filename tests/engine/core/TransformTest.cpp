// World transforms kept between changes: whatever changes along a chain of entities, every world
// matrix and position read afterwards is the one made from the local values at that moment, to the
// last bit, a watcher hears of each move once, and placement listeners hear of every change of
// place, layer, activity or life.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "tests/engine/core/CoreFixture.h"

namespace lh::test {
namespace {

/// The world matrix made afresh from the local values, multiplied from the entity up the chain.
Affine2 MadeAfresh(const Entity& e) {
  Affine2 m = e.LocalMatrix();
  for (const Entity* p = e.Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}

bool SameBits(const Affine2& a, const Affine2& b) { return std::memcmp(&a, &b, sizeof(Affine2)) == 0; }
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }

struct Change {
  const char* name;
  size_t link;  // which entity of the chain root → a → b → leaf changes
  std::function<void(Entity& changed, Entity& elsewhere, Entity& root)> apply;
};

class TransformChainTest : public CoreTest, public ::testing::WithParamInterface<Change> {
 protected:
  void SetUp() override {
    // Values whose sums and products round, so that a matrix made another way shows.
    const float at[4][2] = {{0.1f, -0.3f}, {1.7f, 2.9f}, {-3.3f, 0.7f}, {0.35f, 11.1f}};
    Entity* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
      Entity& e = world->CreateEntity("link " + std::to_string(i), parent);
      e.SetLocalPosition({at[i][0], at[i][1]});
      e.SetLocalScale({1.0f + 0.1f * static_cast<float>(i), 0.9f});
      if (i == 1) e.SetLocalRotation(33);
      chain.push_back(&e);
      parent = &e;
    }
    elsewhere = &world->CreateEntity("elsewhere");
    elsewhere->SetLocalPosition({-7.7f, 0.3f});
    elsewhere->SetLocalRotation(-12);
  }
  void ExpectAllAsMadeAfresh(const char* when) {
    for (Entity* e : chain) {
      EXPECT_TRUE(SameBits(e->WorldMatrix(), MadeAfresh(*e))) << when << ": " << e->Name();
      const Vec2 position = e->Parent() ? MadeAfresh(*e->Parent()).Apply(e->LocalPosition()) : e->LocalPosition();
      EXPECT_TRUE(SameBits(e->Position(), position)) << when << ": " << e->Name();
    }
  }
  std::vector<Entity*> chain;
  Entity* elsewhere = nullptr;
};

TEST_P(TransformChainTest, EveryWorldMatrixBelowAChangeIsMadeAgainToTheLastBit) {
  ExpectAllAsMadeAfresh("before");  // now every matrix is kept
  GetParam().apply(*chain[GetParam().link], *elsewhere, *chain[0]);
  ExpectAllAsMadeAfresh("after the change");
  GetParam().apply(*chain[GetParam().link], *elsewhere, *chain[0]);  // again, with every matrix kept once more
  ExpectAllAsMadeAfresh("after it again");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChainTest,
    ::testing::Values(
        Change{"RootMoves", 0, [](Entity& e, Entity&, Entity&) { e.SetLocalPosition(e.LocalPosition() + Vec2{0.37f, -1.1f}); }},
        Change{"MiddleTurns", 1, [](Entity& e, Entity&, Entity&) { e.SetLocalRotation(e.LocalRotation() + 17); }},
        Change{"MiddleGrows", 2, [](Entity& e, Entity&, Entity&) { e.SetLocalScale(e.LocalScale() * 1.3f); }},
        Change{"LeafPlacedInTheWorld", 3, [](Entity& e, Entity&, Entity&) { e.SetPosition(e.Position() + Vec2{0.1f, 0.2f}); }},
        Change{"MiddleMovesUnderAnotherKeepingItsPlace", 2,
               [](Entity& e, Entity& other, Entity& root) { e.SetParent(e.Parent() == &other ? &root : &other, true); }},
        Change{"MiddleMovesUnderAnother", 1,
               [](Entity& e, Entity& other, Entity&) { e.SetParent(e.Parent() == &other ? nullptr : &other); }},
        Change{"ZeroBecomesMinusZero", 3, [](Entity& e, Entity&, Entity&) { e.SetLocalPosition({-e.LocalPosition().x * 0.0f, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

class CountingWatcher : public MoveWatcher {
 public:
  void OnMoved(Entity& entity) override { heard.push_back(entity.Name()); }
  std::vector<std::string> heard;
};

TEST_F(CoreTest, AWatcherHearsOfAMoveOnceUntilTheMatrixIsReadAgain) {
  Entity& root = world->CreateEntity("root");
  Entity& child = world->CreateEntity("child", &root);
  CountingWatcher watcher;
  child.WatchMoves(&watcher);
  child.SetLocalPosition({1, 2});
  EXPECT_TRUE(watcher.heard.empty()) << "nothing was read yet: there is nothing to hear of";
  child.WorldMatrix();
  child.SetLocalPosition({1, 2});
  EXPECT_TRUE(watcher.heard.empty()) << "the same position again is no move";
  child.SetLocalPosition({3, 2});
  child.SetLocalPosition({4, 2});
  EXPECT_EQ(watcher.heard, std::vector<std::string>{"child"}) << "once until it is read again";
  child.WorldMatrix();
  root.SetLocalRotation(90);
  EXPECT_EQ(watcher.heard, (std::vector<std::string>{"child", "child"})) << "a parent's turn moves it too";
  child.WorldMatrix();
  child.WatchMoves(nullptr);
  root.SetLocalPosition({5, 5});
  EXPECT_EQ(watcher.heard.size(), 2u);
}

class CountingListener : public PlacementListener {
 public:
  void OnPlacementChanged() override { ++heard; }
  int heard = 0;
};

TEST_F(CoreTest, PlacementListenersHearOfMovesLayersActivityAndTheEnd) {
  Entity& root = world->CreateEntity("root");
  Entity& child = world->CreateEntity("child", &root);
  CountingListener first;
  CountingListener second;
  child.AddPlacementListener(first);
  child.AddPlacementListener(second);
  auto heardSince = [&, last = 0]() mutable {
    EXPECT_EQ(first.heard, second.heard) << "every listener hears it";
    const int n = first.heard - last;
    last = first.heard;
    return n;
  };
  child.WorldMatrix();
  root.SetLocalPosition({1, 0});
  EXPECT_GE(heardSince(), 1) << "a parent's move";
  child.SetLayer(3);
  EXPECT_GE(heardSince(), 1) << "a new layer";
  child.SetLayer(3);
  EXPECT_EQ(heardSince(), 0) << "the same layer again";
  root.SetActive(false);
  EXPECT_GE(heardSince(), 1) << "hidden with its parent";
  root.SetActive(true);
  EXPECT_GE(heardSince(), 1) << "shown again";
  child.RemovePlacementListener(second);
  world->Destroy(root);
  EXPECT_GE(first.heard - second.heard, 1) << "its life ends with its parent's; a removed listener hears nothing";
}

}  // namespace
}  // namespace lh::test
