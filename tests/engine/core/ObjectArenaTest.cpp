// The arenas the engine's objects live in: objects of one size side by side in the order they are
// made, a freed place handed out again to the next of its size only, places of more than 64 bytes on
// a cache line.

#include "engine/core/ObjectArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace lh::test {
namespace {

// Sizes no other object of this program has, so that the arenas below serve these tests alone.
constexpr std::size_t kOddSize = 4000;
constexpr std::size_t kOtherOddSize = 3900;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

class ObjectArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ObjectArena::KeepsPlaces()) GTEST_SKIP() << "objects come from the common heap in this build";
  }
};

TEST_F(ObjectArenaTest, PlacesOfOneSizeFollowEachOtherAndAreTakenAgain) {
  const std::size_t place = ObjectArena::PlaceSize(kOddSize);
  void* a = ObjectArena::Allocate(kOddSize);
  void* b = ObjectArena::Allocate(kOddSize);
  void* c = ObjectArena::Allocate(kOddSize);
  EXPECT_EQ(Address(b) - Address(a), place);
  EXPECT_EQ(Address(c) - Address(b), place);
  // A freed place goes to the next object of its size, not to one of another size.
  ObjectArena::Release(b, kOddSize);
  void* other = ObjectArena::Allocate(kOtherOddSize);
  EXPECT_NE(other, b);
  EXPECT_EQ(ObjectArena::Allocate(kOddSize), b);
  ObjectArena::Release(other, kOtherOddSize);
  // Given back last to first, the places are handed out again first to last, as at the start.
  ObjectArena::Release(c, kOddSize);
  ObjectArena::Release(b, kOddSize);
  ObjectArena::Release(a, kOddSize);
}

struct AlignmentCase {
  std::size_t size;
  std::size_t place;
  std::size_t alignment;
};
class ArenaAlignmentTest : public ObjectArenaTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(ArenaAlignmentTest, PlacesAreRoundedAndAligned) {
  const AlignmentCase& c = GetParam();
  EXPECT_EQ(ObjectArena::PlaceSize(c.size), c.place);
  void* p = ObjectArena::Allocate(c.size);
  EXPECT_EQ(Address(p) % c.alignment, 0u);
  ObjectArena::Release(p, c.size);
}

INSTANTIATE_TEST_SUITE_P(Core, ArenaAlignmentTest,
                         ::testing::Values(AlignmentCase{1, 16, 16}, AlignmentCase{24, 32, 16},
                                           AlignmentCase{64, 64, 64}, AlignmentCase{65, 128, 64},
                                           AlignmentCase{216, 256, 64}, AlignmentCase{4096, 4096, 64}));

TEST_F(ObjectArenaTest, LargerObjectsComeFromTheHeap) {
  void* p = ObjectArena::Allocate(ObjectArena::kLargest + 1);
  ASSERT_NE(p, nullptr);
  static_cast<char*>(p)[ObjectArena::kLargest] = 1;
  ObjectArena::Release(p, ObjectArena::kLargest + 1);
}

/// A component of a size of its own.
class BulkyProbe : public Component {
 public:
  char payload[kOddSize - sizeof(Component)] = {};
};
static_assert(sizeof(BulkyProbe) == kOddSize);

TEST_F(ObjectArenaTest, ComponentsOfOneKindLieSideBySide) {
  auto first = std::make_unique<BulkyProbe>();
  auto second = std::make_unique<BulkyProbe>();
  EXPECT_EQ(Address(second.get()) - Address(first.get()), ObjectArena::PlaceSize(kOddSize));
  // Destroyed through the base, the place goes back to the arena of the whole object's size.
  std::unique_ptr<Component> asBase = std::move(second);
  asBase.reset();
  auto third = std::make_unique<BulkyProbe>();
  EXPECT_EQ(Address(third.get()) - Address(first.get()), ObjectArena::PlaceSize(kOddSize));
}

}  // namespace
}  // namespace lh::test
