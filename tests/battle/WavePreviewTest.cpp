// The wave preview of the battle HUD: when a wave begins it shows the kinds the wave brings and
// how many of each, for a few seconds of game time, and its strip covers neither a card nor a build
// position of the field, whatever the level's lanes and positions.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/cards/SkillSelect.h"
#include "battle/cards/UnitSelect.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "tests/battle/BattleFixture.h"
#include "ui/WavePreview.h"

namespace lh::test {
namespace {

using Kinds = WavePreview::KindCounts;

class WavePreviewTest : public BattleTest {
 protected:
  WavePreview& preview() {
    auto found = world().FindComponents<WavePreview>();
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
  }
  /// What a player reads on the strip: each slot's picture and count, in order.
  std::vector<std::pair<std::string, std::string>> Slots() {
    std::vector<std::pair<std::string, std::string>> slots;
    Entity* grid = world().Find("Kinds");
    EXPECT_NE(grid, nullptr);
    for (const auto& slot : grid->Children()) {
      if (slot->IsDestroyed()) continue;
      slots.emplace_back(Master::GetChildComponent<PictureWidget>(slot.get(), "Picture")->sprite,
                         Master::GetChildComponent<Label>(slot.get(), "Count")->Text());
    }
    return slots;
  }
  std::string Title() { return Master::GetChildComponent<Label>(world().Find("WavePreview"), "Title")->Text(); }
};

TEST_F(WavePreviewTest, EachWaveShowsItsKindsAndCountsForAMomentOfGameTime) {
  LevelPlan level;
  // Wave 1: a "01" in lane 1 and a "03" in lane 2, then a "01" in lane 3; wave 2: a "02".
  level.waves = {{{1, {{"01", 1}, {"03", 2}}}, {2, {{"01", 3}}}}, {{1, {{"02", 1}}}}};
  StartBattle({level});
  EXPECT_FALSE(preview().Showing()) << "nothing before the battle begins";
  RunUntilRunning();
  Step();
  ASSERT_TRUE(preview().Showing());
  EXPECT_EQ(preview().Shown(), (Kinds{{"01", 2}, {"03", 1}}));
  EXPECT_EQ(Slots(), (std::vector<std::pair<std::string, std::string>>{
                         {"Textures/Characters/Enemies/Enemy_01/Card", "x2"},
                         {"Textures/Characters/Enemies/Enemy_03/Card", "x1"}}));
  EXPECT_EQ(Title(), "Wave 1/2");

  RunFor(preview().showSeconds - 0.1);
  EXPECT_TRUE(preview().Showing());
  RunFor(0.2);
  EXPECT_FALSE(preview().Showing()) << "it stays only a moment";

  // The second wave begins once the field is clear of the first.
  for (Entity* e : Enemies()) world().Destroy(*e);
  ASSERT_TRUE(RunUntil([&] { return spawner().totalSequenceIndex == 2; }, 4));
  for (Entity* e : Enemies()) world().Destroy(*e);
  ASSERT_TRUE(RunUntil([&] { return preview().ShownWave() == 1; }, 2));
  EXPECT_TRUE(preview().Showing());
  EXPECT_EQ(preview().Shown(), (Kinds{{"02", 1}}));
  EXPECT_EQ(Title(), "Wave 2/2");
  EXPECT_EQ(Slots().size(), 1u) << "the first wave's slots are gone";
}

TEST_F(WavePreviewTest, StandsStillWhileTheGameIsPaused) {
  StartBattle({OneEnemyLevel()});
  RunUntilRunning();
  Step();
  ASSERT_TRUE(preview().Showing());
  world().GetTime().SetTimeScale(0);
  RunFor(preview().showSeconds + 1);
  EXPECT_TRUE(preview().Showing());
}

struct ShippedLevelCase {
  int level;
  Kinds firstWave;  ///< as the level table gives it
};

void PrintTo(const ShippedLevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class ShippedWavePreviewTest : public WavePreviewTest, public ::testing::WithParamInterface<ShippedLevelCase> {};

TEST_P(ShippedWavePreviewTest, ShowsTheFirstWaveAndCoversNoCardAndNoBuildPosition) {
  StartBattle(GetParam().level);
  RunUntilRunning();
  Step();
  ASSERT_TRUE(preview().Showing());
  EXPECT_EQ(preview().Shown(), GetParam().firstWave);

  const Rect strip = preview().WorldRect();
  EXPECT_GT(strip.size.x, 0);
  ASSERT_FALSE(lanes().listUnitAtPosition.empty());
  for (const auto& position : lanes().listUnitAtPosition) {
    const Rect box = position.position->GetComponent<BoxCollider>()->WorldBox();
    EXPECT_FALSE(strip.Overlaps(box)) << "covers the build position at " << box.center.x << "," << box.center.y;
  }
  std::vector<Entity*> cards;
  for (UnitSelect* card : world().FindComponents<UnitSelect>()) cards.push_back(&card->GetEntity());
  for (SkillSelect* card : world().FindComponents<SkillSelect>()) cards.push_back(&card->GetEntity());
  ASSERT_FALSE(cards.empty());
  for (Entity* card : cards) {
    const Rect box = card->GetComponent<BoxCollider>()->WorldBox();
    EXPECT_FALSE(strip.Overlaps(box)) << "covers the card " << card->Name();
  }
}

// The first level's single lane, and the widest fields (five lanes of seven positions) with the
// most kinds in a first wave.
INSTANTIATE_TEST_SUITE_P(Battle, ShippedWavePreviewTest,
                         ::testing::Values(ShippedLevelCase{1, {{"01", 3}}},
                                           ShippedLevelCase{30, {{"04", 1}, {"03", 3}, {"07", 1}, {"06", 1}}},
                                           ShippedLevelCase{43, {{"01", 4}, {"08", 1}, {"06", 1}, {"04", 2},
                                                                 {"02", 3}, {"03", 1}}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace lh::test
