// The lanes of a battle: build positions, who stands where, and the lane lists of characters.

#include <gtest/gtest.h>

#include "battle/LaneController.h"
#include "core/TouchController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/BattleFixture.h"

namespace lh::test {
namespace {

class LaneTest : public BattleTest {
 protected:
  void SetUp() override {
    LevelPlan level;
    level.lanes = 3;
    level.positions = 7;
    level.waves = {{{1000, {{"01", 1}}}}};  // nothing arrives while the test runs
    StartBattle({level});
  }

  Entity& Character(const char* tag, int lane) {
    Entity& e = world().CreateEntity(std::string(tag) + " in lane " + std::to_string(lane));
    e.SetTag(tag);
    lanes().SetCharacterAtLane(&e, lane);
    return e;
  }
  Entity* Position(size_t i) { return lanes().listUnitAtPosition.at(i).position.Get(); }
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
  lanes().SetUnitAtPosition(Position(2), &unit);
  lanes().ShowUnitPositionsAvailable();
  std::vector<bool> expected(21, true);
  expected[2] = false;
  EXPECT_EQ(Shown(), expected);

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
  lanes().SetCharacterAtLane(&enemy, 3);
  lanes().RemoveCharacterAtLane(3, &enemy);
  EXPECT_TRUE(lanes().isExistCharacterByTagInLane(3, "Enemy"));
  lanes().RemoveCharacterAtLane(3, &enemy);
  EXPECT_FALSE(lanes().isExistCharacterByTagInLane(3, "Enemy"));
  lanes().RemoveCharacterAtLane(3, &enemy);  // not there: nothing happens
  EXPECT_TRUE(lanes().GetCharactersInLane(3).empty());
}

TEST_F(LaneTest, OnlyTheLastPositionUnderTheFingerTurnsCyan) {
  auto colorOf = [&](size_t i) { return lanes().listUnitAtPosition.at(i).icon->color; };
  touch().listEntitiesAtMousePosition = {Position(4), Position(9)};
  lanes().ChangeColorPosition();
  for (size_t i = 0; i < 21; ++i)
    EXPECT_EQ(colorOf(i), i == 9 ? LaneController::kHighlightColor : LaneController::kNormalColor) << i;

  touch().listEntitiesAtMousePosition.clear();
  lanes().ChangeColorPosition();
  EXPECT_EQ(colorOf(9), LaneController::kHighlightColor);
}

}  // namespace
}  // namespace lh::test
