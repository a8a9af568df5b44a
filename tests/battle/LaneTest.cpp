// The lanes of a battle: build positions, who stands where, and the lane lists of characters.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "battle/LaneController.h"
#include "core/PlayerOptions.h"
#include "core/TouchController.h"
#include "core/Master.h"
#include "battle/GameplayController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/BattleFixture.h"

namespace lh::test {
namespace {

class LaneTest : public BattleTest {
 protected:
  // Three lanes of seven positions give the 21 entries that the tests count on.
  void SetUp() override {
    LevelPlan level;
    level.lanes = 3;
    level.positions = 7;
    level.waves = {{{1000, {{"01", 1}}}}};  // nothing arrives while the test runs
    StartBattle({level});
  }

  // A plain entity with a tag and an entry in the lane's list, with no unit or enemy behaviour, so
  // that only the list handling is tested. The world owns it; the reference is good until the
  // entity is destroyed.
  Entity& Character(const char* tag, int lane) {
    Entity& e = world().CreateEntity(std::string(tag) + " in lane " + std::to_string(lane));
    e.SetTag(tag);
    lanes().SetCharacterAtLane(&e, lane);
    return e;
  }
  // The list runs lane by lane, so index (lane - 1) * 7 is the first position of a lane: 9, for
  // example, is the third position of lane 2.
  Entity* Position(size_t i) { return lanes().listUnitAtPosition.at(i).position.Get(); }
  // One flag for each position in list order, so a whole layout can be compared at once and a
  // change at a wrong position shows too.
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (const auto& record : lanes().listUnitAtPosition) shown.push_back(record.position->ActiveSelf());
    return shown;
  }
};

TEST_F(LaneTest, BuildsHiddenPositionsInStackedLanes) {
  ASSERT_EQ(lanes().listUnitAtPosition.size(), 21u);
  EXPECT_EQ(Shown(), std::vector<bool>(21, false));
  ASSERT_EQ(lanes().LaneCount(), 3);
  // Lanes are numbered from 1, in the names as well as in positionOfLane.
  for (int lane = 1; lane <= 3; ++lane) {
    Entity* laneEntity = lanes().positionOfLane.at(lane).Get();
    EXPECT_EQ(laneEntity->Name(), "Lane_" + std::to_string(lane));
    // Lane 1 first: its positions lead the list, and the lanes stack downwards.
    EXPECT_EQ(Position((lane - 1) * 7)->Parent(), laneEntity);
    if (lane > 1) {
      EXPECT_LT(laneEntity->LocalPosition().y, lanes().positionOfLane.at(lane - 1)->LocalPosition().y);
    }
  }
}

TEST_F(LaneTest, APositionFreesItselfWhenItsUnitIsGone) {
  Entity& unit = world().CreateEntity("Unit");
  // Position 2 is taken, so showing the available positions must leave out exactly that one.
  lanes().SetUnitAtPosition(Position(2), &unit);
  lanes().ShowUnitPositionsAvailable();
  std::vector<bool> expected(21, true);
  expected[2] = false;
  EXPECT_EQ(Shown(), expected);

  // Nobody tells the lanes that the unit is gone, and no step runs in between: the position must
  // notice by itself, the next time it is asked, that its unit no longer exists.
  world().Destroy(unit);
  lanes().ShowUnitPositionsAvailable();
  EXPECT_EQ(Shown(), std::vector<bool>(21, true));
  lanes().HideUnitPosition();
  EXPECT_EQ(Shown(), std::vector<bool>(21, false));
}

TEST_F(LaneTest, TagQueriesSkipDestroyedCharacters) {
  Entity& first = Character("Enemy", 2);
  Character("Unit", 2);
  Entity& second = Character("Enemy", 2);
  // The result keeps the order in which the characters were added, without the unit that stands
  // between them.
  EXPECT_EQ(lanes().GetCharactersInLaneByTag(2, "Enemy"), (std::vector<Entity*>{&first, &second}));
  EXPECT_FALSE(lanes().isExistCharacterByTagInLane(1, "Enemy"));

  world().Destroy(first);
  world().Destroy(second);
  // Still listed, but gone: no enemy is left anywhere.
  EXPECT_EQ(lanes().GetCharactersInLane(2).size(), 3u);
  EXPECT_TRUE(lanes().GetCharactersInLaneByTag(2, "Enemy").empty());
  EXPECT_FALSE(lanes().isExistCharacterByTagInAllLane("Enemy"));
  EXPECT_TRUE(lanes().isExistCharacterByTagInAllLane("Unit"));
}

TEST_F(LaneTest, RemovingTakesOutTheFirstOccurrenceOnly) {
  Entity& enemy = Character("Enemy", 3);
  // The same enemy is entered a second time; the list does not refuse duplicates, and each removal
  // takes one entry away.
  lanes().SetCharacterAtLane(&enemy, 3);
  lanes().RemoveCharacterAtLane(3, &enemy);
  EXPECT_TRUE(lanes().isExistCharacterByTagInLane(3, "Enemy"));
  lanes().RemoveCharacterAtLane(3, &enemy);
  EXPECT_FALSE(lanes().isExistCharacterByTagInLane(3, "Enemy"));
  lanes().RemoveCharacterAtLane(3, &enemy);  // not there: nothing happens
  EXPECT_TRUE(lanes().GetCharactersInLane(3).empty());
}

TEST_F(LaneTest, RemovingAlsoDropsTheEntriesOfCharactersThatAreGone) {
  Entity& gone = world().CreateEntity("gone", gameplay().enemiesRoot.Get());
  gone.SetTag("Enemy");
  Entity& leaving = world().CreateEntity("leaving", gameplay().enemiesRoot.Get());
  leaving.SetTag("Enemy");
  Entity& staying = world().CreateEntity("staying", gameplay().enemiesRoot.Get());
  staying.SetTag("Enemy");
  for (Entity* e : {&gone, &leaving, &staying}) lanes().SetCharacterAtLane(e, 2);
  world().Destroy(gone);
  Step();
  // Three entries go down to one with a single call: the one asked for and the one whose entity is
  // gone. This is where dead entries get cleared, as the queries merely skip them.
  lanes().RemoveCharacterAtLane(2, &leaving);
  ASSERT_EQ(lanes().GetCharactersInLane(2).size(), 1u);
  EXPECT_EQ(lanes().GetCharactersInLane(2)[0].Get(), &staying);
}

TEST_F(LaneTest, OnlyTheLastPositionUnderTheFingerTurnsCyan) {
  auto colorOf = [&](size_t i) { return lanes().listUnitAtPosition.at(i).icon->color; };
  // Two positions lie under the finger, and the later one in the touch list wins: 9 is coloured
  // and 4 stays normal.
  touch().listEntitiesAtMousePosition = {Position(4), Position(9)};
  lanes().ChangeColorPosition();
  for (size_t i = 0; i < 21; ++i)
    EXPECT_EQ(colorOf(i), i == 9 ? LaneController::kHighlightColor : LaneController::kNormalColor) << i;

  // With nothing under the finger the call leaves the colours as they are, so the last highlight
  // stays.
  touch().listEntitiesAtMousePosition.clear();
  lanes().ChangeColorPosition();
  EXPECT_EQ(colorOf(9), LaneController::kHighlightColor);
}

TEST_F(LaneTest, WithClearHighlightsThePositionUnderTheFingerIsBrighterAndLarger) {
  PlayerOptions::SetSwitch(world(), PlayerOptions::kClearHighlightsKey, true);
  auto icon = [&](size_t i) -> SpriteRenderer& { return *lanes().listUnitAtPosition.at(i).icon; };
  touch().listEntitiesAtMousePosition = {Position(9)};
  lanes().ChangeColorPosition();
  // The marking is turned round in this mode: the position hit keeps the normal colour and grows,
  // while the other twenty take the colour for the rest.
  for (size_t i = 0; i < 21; ++i) {
    const bool hit = i == 9;
    EXPECT_EQ(icon(i).color, hit ? LaneController::kNormalColor : LaneController::kClearOtherColor) << i;
    const float scale = hit ? LaneController::kClearHighlightScale : 1.0f;
    EXPECT_EQ(icon(i).GetEntity().LocalScale(), (Vec2{scale, scale})) << i;
  }
  // Moving on to another position must also undo the growth of the one before, not only its
  // colour.
  touch().listEntitiesAtMousePosition = {Position(4)};
  lanes().ChangeColorPosition();
  EXPECT_EQ(icon(9).GetEntity().LocalScale(), (Vec2{1, 1})) << "the last one shrinks back";
}

/// The reach test as a unit or an enemy would make it by looking at every character of the lane.
bool InReachByLookingAtEveryOne(LaneController& lanes, int lane, const char* tag, Vec2 from, float range, bool ahead) {
  for (Entity* other : lanes.GetCharactersInLaneByTag(lane, tag)) {
    const Vec2 at = other->Position();
    // Distance is in world units and the range in hundredths, so 350 reaches 3.5 units. The
    // comparison is strict, which leaves nothing in reach at range 0. A character level with the
    // point counts both as ahead and as behind.
    if ((ahead ? at.x >= from.x : at.x <= from.x) && Distance(from, at) * 100 < range) return true;
  }
  return false;
}

struct ReachCase {
  const char* name;
  float range;  // hundredths of a world unit
};

class LaneReachTest : public LaneTest, public ::testing::WithParamInterface<ReachCase> {};

// Characters under the enemies' root at random places of a lane, some level with each other, then
// moved one by one, their root moved, all turned end for end, one off the number line, and some
// destroyed: after every change the answer from both
// sides of hundreds of points is the one found by looking at every character.
TEST_P(LaneReachTest, AnswersAsLookingAtEveryCharacterThroughMovesAndDeaths) {
  const float range = GetParam().range;
  Entity& root = *gameplay().enemiesRoot;
  // Fixed seeds give the same layout and points in each run with the same library, so a failure
  // can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(-700, 700);
  std::uniform_real_distribution<float> across(-40, 40);
  std::vector<Entity*> characters;
  for (int i = 0; i < 40; ++i) {
    Entity& e = world().CreateEntity("enemy", &root);
    e.SetTag("Enemy");
    // Every eighth character stands at x = 100, five of the forty, so that the lane has to cope
    // with equal places in its order.
    e.SetLocalPosition({i % 8 == 0 ? 100.0f : along(random), across(random)});
    lanes().SetCharacterAtLane(&e, 1);
    characters.push_back(&e);
  }
  int mismatches = 0;
  int found = 0;
  auto check = [&](const char* after) {
    // Seeded anew for each check, so the same 300 local points are asked after each change.
    std::mt19937 points(11);
    for (int k = 0; k < 300; ++k) {
      // The points go through the root's transform and thus follow it when it moves or grows.
      // Every tenth has x = 100, level with the five characters placed there, where ahead and
      // behind must both include them.
      const Vec2 from = root.TransformPoint({k % 10 == 0 ? 100.0f : along(points), across(points)});
      for (const bool ahead : {true, false}) {
        const bool expected = InReachByLookingAtEveryOne(lanes(), 1, "Enemy", from, range, ahead);
        const bool answer = lanes().IsAnyInReach(1, "Enemy", from, range, ahead);
        found += expected ? 1 : 0;
        // All mismatches are counted, but only the first four are written out; otherwise one fault
        // could fill the log with thousands of lines.
        if (answer != expected && ++mismatches < 5)
          ADD_FAILURE() << after << ": from " << from.x << "," << from.y << (ahead ? " ahead" : " behind");
      }
    }
  };
  check("at first");
  // Fourteen characters move one at a time with a full check after each, so an answer kept from
  // before a move would be caught at once.
  for (size_t i = 0; i < characters.size(); i += 3) {
    characters[i]->SetLocalPosition({along(random), across(random)});
    check("a character moved");
  }
  // No character's own local position changes here, yet all of their world positions do. An answer
  // built on stored places must notice changes of the parent too.
  root.SetLocalPosition({250, -16});
  check("their root moved");
  // Growing stretches the distances between characters by 1.5 while the range stays the same, so
  // shifting stored places would not be enough.
  root.SetLocalScale({1.5f, 1.5f});
  check("their root grew");
  // Turned end for end, the lane's last order is of no use; one off the number line, and back.
  for (Entity* e : characters) e->SetLocalPosition({-e->LocalPosition().x, e->LocalPosition().y});
  check("turned end for end");
  // NaN compares false with everything, so it can upset a sorted order. This character may never
  // be found, and the others must still be answered rightly.
  characters[1]->SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0});
  check("one not a number");
  characters[1]->SetLocalPosition({5, 0});
  check("a number again");
  // Ten characters are destroyed but not taken out of the lane, so their entries are still listed
  // and must not count as in reach.
  for (size_t i = 0; i < characters.size(); i += 4) world().Destroy(*characters[i]);
  check("some destroyed");
  EXPECT_EQ(mismatches, 0);
  // Two sides that always say no would agree as well, so a finite range above 0 must find
  // something. At zero, a negative number or NaN nothing can be in reach.
  if (std::isfinite(range) && range > 0) {
    EXPECT_GT(found, 0) << "the layout never puts anything within reach";
  }
}

// Besides two ordinary ranges these are the edges of the comparison: no distance is less than 0,
// -5 or NaN, while an endless range takes in each living character on the asked side whose place
// is a number.
INSTANTIATE_TEST_SUITE_P(Ranges, LaneReachTest,
                         ::testing::Values(ReachCase{"Rifleman", 350}, ReachCase{"Short", 20}, ReachCase{"Zero", 0},
                                           ReachCase{"Negative", -5},
                                           ReachCase{"Endless", std::numeric_limits<float>::infinity()},
                                           ReachCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaneTest, CharactersThatOutliveTheLanesAreNoLongerWatched) {
  Entity& enemy = world().CreateEntity("enemy", gameplay().enemiesRoot.Get());
  enemy.SetTag("Enemy");
  lanes().SetCharacterAtLane(&enemy, 1);
  Entity& gone = world().CreateEntity("left the lane", gameplay().enemiesRoot.Get());
  gone.SetTag("Enemy");
  lanes().SetCharacterAtLane(&gone, 1);
  lanes().RemoveCharacterAtLane(1, &gone);
  // Entering a lane makes the lanes the watcher of the character's moves, which is how they learn
  // of a change of place.
  EXPECT_EQ(enemy.MoveWatcherOf(), &lanes());
  // The characters live on while their watcher goes. The link has to be cleared from both, the one
  // still listed and the one removed earlier, or the next move would call into a destroyed object.
  world().Destroy(lanes());
  Step();
  EXPECT_EQ(enemy.MoveWatcherOf(), nullptr);
  EXPECT_EQ(gone.MoveWatcherOf(), nullptr);
  enemy.SetLocalPosition({1, 2});  // tells no one
}

}  // namespace
}  // namespace lh::test
