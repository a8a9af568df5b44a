// The feats a battle's result earns: a win without a unit lost counts toward the feats of any
// stage and of the level's own stage (stage 2 from level 16, stage 3 from level 30), through the
// real result dialog.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "progress/AchievementController.h"
#include "tests/battle/BattleFixture.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

struct FlawlessCase {
  const char* name;
  int level;
  int unitsDead;
  std::set<std::string> earned;  ///< of "03" any stage, "04" stage 2, "05" stage 3
};

void PrintTo(const FlawlessCase& c, std::ostream* out) { *out << c.name; }

class FlawlessWinTest : public BattleTest, public ::testing::WithParamInterface<FlawlessCase> {};

TEST_P(FlawlessWinTest, CountsTowardTheFeatsOfItsStage) {
  const FlawlessCase& c = GetParam();
  StartBattle(std::vector<LevelPlan>(31, OneEnemyLevel()), c.level);
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }, 3));
  for (Entity* e : Enemies()) world().Destroy(*e);
  gameplay().unitsDead = c.unitsDead;
  gameplay().CheckLevelComplete();
  ASSERT_TRUE(RunUntil([] { return !UIController::Dialog::listDialogShowing().empty(); }, 3)) << "no result";
  AchievementController& feats = *AchievementController::mee;
  std::set<std::string> earned;
  for (const char* id : {"03", "04", "05"})
    if (feats.IsEarned(id)) earned.insert(id);
  EXPECT_EQ(earned, c.earned);
  EXPECT_TRUE(feats.IsEarned("01")) << "every case is a win";
}

INSTANTIATE_TEST_SUITE_P(Battle, FlawlessWinTest,
                         ::testing::Values(FlawlessCase{"StageOne", 15, 0, {"03"}},
                                           FlawlessCase{"StageTwo", 16, 0, {"03", "04"}},
                                           FlawlessCase{"StageThree", 30, 0, {"03", "05"}},
                                           FlawlessCase{"AUnitLost", 20, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
