// World transforms kept between changes: whatever changes along a chain of entities, every world
// matrix and position read afterwards is the one made from the local values at that moment, to the
// last bit, a watcher hears of each move once, and a placement book hears of every change of place,
// layer, activity or life.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

class CountingBook : public PlacementBook {
 public:
  void OnPlacementChanged(std::uint32_t slot) override { heard.push_back(slot); }
  /// The slots heard of since the last call, each once.
  std::vector<std::uint32_t> Take() {
    std::vector<std::uint32_t> taken;
    for (std::uint32_t slot : heard)
      if (std::find(taken.begin(), taken.end(), slot) == taken.end()) taken.push_back(slot);
    heard.clear();
    return taken;
  }
  std::vector<std::uint32_t> heard;
};

TEST_F(CoreTest, APlacementBookHearsOfMovesLayersActivityAndTheEnd) {
  using Slots = std::vector<std::uint32_t>;
  Entity& root = world->CreateEntity("root");
  Entity& child = world->CreateEntity("child", &root);
  Entity& other = world->CreateEntity("other", &root);
  CountingBook book;
  child.KeepPlacementIn(&book, 7);
  other.KeepPlacementIn(&book, 3);
  child.WorldMatrix();
  other.WorldMatrix();
  root.SetLocalPosition({1, 0});
  EXPECT_EQ(book.Take(), (Slots{7, 3})) << "a parent's move moves both";
  child.SetLayer(3);
  child.SetLayer(3);
  EXPECT_EQ(book.Take(), (Slots{7})) << "a new layer, once: the same layer again is no change";
  other.SetActive(false);
  EXPECT_EQ(book.Take(), (Slots{3})) << "hidden";
  root.SetActive(false);
  EXPECT_EQ(book.Take(), (Slots{7})) << "hidden with its parent (the other one was hidden already)";
  root.SetActive(true);
  other.SetActive(true);
  EXPECT_EQ(book.Take(), (Slots{7, 3})) << "shown again";
  other.KeepPlacementIn(nullptr, 0);
  world->Destroy(root);
  EXPECT_EQ(book.Take(), (Slots{7})) << "its life ends with its parent's; an entity no longer kept tells nothing";
}

}  // namespace
}  // namespace lh::test
