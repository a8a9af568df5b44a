// The health bars with the colour-blind-safe highlights: a unit's bar and an enemy's differ in
// brightness and height as well as in hue; without the option both look as they always did.

#include <gtest/gtest.h>

#include "battle/enemies/EnemyController.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

/// Perceived lightness of a tint, 0..1 (the weights of the eye's sensitivity); the bar's picture is multiplied by it.
float Lightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct Bar {
  float lightness;
  float height;  ///< the fill's drawn height, local units of the character
};

Bar FillOf(Entity& character) {
  Entity* fill = Master::GetChildByName(Master::GetChildByName(&character, "HealthBar"), "Fill");
  EXPECT_NE(fill, nullptr);
  if (!fill) return {};
  const auto* widget = fill->GetComponent<Widget>();
  return {Lightness(widget->color), widget->size.y * fill->LocalScale().y};
}

class HealthBarTest : public UnitField, public ::testing::WithParamInterface<bool> {};

TEST_P(HealthBarTest, UnitAndEnemyBarsDifferInBrightnessAndHeightOnlyWithTheOption) {
  const bool clear = GetParam();
  StartQuietBattle();
  PlayerOptions::SetSwitch(world(), PlayerOptions::kClearHighlightsKey, clear);
  UnitController& unit = PlaceUnit("01");
  EnemyController& enemy = SpawnEnemy("01", 0.5f);
  Step(2);
  const Bar ours = FillOf(unit.GetEntity());
  const Bar theirs = FillOf(enemy.GetEntity());
  if (!clear) {
    EXPECT_EQ(ours.height, theirs.height) << "both bars as they always were";
    return;
  }
  EXPECT_GE(ours.lightness, 1.9f * theirs.lightness) << "the enemy's bar is drawn at half the brightness";
  EXPECT_GT(ours.height, 1.8f * theirs.height) << "and much thinner";
}

INSTANTIATE_TEST_SUITE_P(Battle, HealthBarTest, ::testing::Bool());

}  // namespace
}  // namespace lh::test
