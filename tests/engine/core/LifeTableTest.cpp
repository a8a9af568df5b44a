// The life table handles read: a life ends for every handle at once, a place given back goes to the
// next object without waking the handles of the last one, and the table grows past its first block.

#include "engine/core/LifeTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Handle.h"
#include "tests/engine/core/CoreFixture.h"

namespace lh::test {
namespace {

TEST(LifeTableTest, NoObjectsLifeIsNeverCurrent) {
  EXPECT_FALSE(ObjectLife{}.Current());
  EXPECT_FALSE(Handle<Entity>().Get());
}

TEST_F(CoreTest, HandlesOfAnObjectGoneStayEmptyWhenTheNextObjectTakesItsPlace) {
  Entity& first = world->CreateEntity("first");
  const Handle<Entity> old(&first);
  const ObjectLife oldLife = first.Life();
  world->Destroy(first);  // its memory stays until the end of the frame, its life ends now
  EXPECT_FALSE(old);

  // The next object made takes the place given back, with a new count.
  Entity& next = world->CreateEntity("next");
  ASSERT_EQ(next.Life().place, oldLife.place);
  EXPECT_NE(next.Life().count, oldLife.count);
  EXPECT_FALSE(old) << "a handle of the object gone must not find the one in its place";
  EXPECT_FALSE(Handle<Entity>(&first).Get()) << "a handle made from an object gone is empty";
  EXPECT_EQ(Handle<Entity>(&next).Get(), &next);
}

TEST(LifeTableTest, LivesPastTheFirstBlockBeginAndEnd) {
  std::vector<ObjectLife> lives;
  for (std::uint32_t i = 0; i < LifeTable::kBlockPlaces + 100; ++i) lives.push_back(LifeTable::Begin());
  ASSERT_GE(lives.back().place, LifeTable::kBlockPlaces);
  for (const ObjectLife& life : lives) ASSERT_TRUE(life.Current());
  for (const ObjectLife& life : lives) LifeTable::End(life);
  for (const ObjectLife& life : lives) EXPECT_FALSE(life.Current()) << "place " << life.place;
}

TEST(LifeTableTest, ACountAboutToReachNoneStartsAgainAtZero) {
  const ObjectLife life = LifeTable::Begin();
  LifeTable::End({life.place, ObjectLife::kNone - 1});
  const ObjectLife again = LifeTable::Begin();
  ASSERT_EQ(again.place, life.place);
  EXPECT_EQ(again.count, 0u);
  EXPECT_TRUE(again.Current());
  LifeTable::End(again);
}

}  // namespace
}  // namespace lh::test
