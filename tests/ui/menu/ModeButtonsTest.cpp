// The map's daily challenge and endless buttons: locked until their levels are won, the day's rule
// or the countdown to the next day, the best endless wave, and a tap that starts the battle of the
// mode (and none on a day already won).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BattleStart.h"
#include "battle/modes/BattleMode.h"
#include "core/Master.h"
#include "data/StoredInt.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/ui/Label.h"
#include "progress/ModeRecords.h"
#include "tests/ui/menu/MenuFixture.h"

namespace lh::test {
namespace {

constexpr const char* kEvening = "2026-12-25 22:00:00";

class ModeButtonsTest : public MenuTest {
 protected:
  void EnterAt(int lastLevel) {
    EnterMenu(lastLevel);
    world().AddSystem<LocalClockSystem>(std::make_unique<FixedLocalClock>(*ParseDateTime(kEvening)));
    game.Step(2);
  }
  std::string Caption(const char* button) {
    return Master::GetChildComponent<Label>(&Named(button), "Caption")->Text();
  }
  /// Taps `button` and runs two seconds: true when the battle scene came.
  bool TapStartsABattle(const char* button) {
    game.Tap(Named(button));
    return RunUntil([&] { return world().Scenes().CurrentScene() == "Play"; }, 2.0);
  }
};

TEST_F(ModeButtonsTest, StayLockedUntilTheirLevelsAreWon) {
  EnterAt(9);
  EXPECT_EQ(Caption("DailyButton"), "Win level 10");
  EXPECT_EQ(Caption("EndlessButton"), "Win level 15");
  EXPECT_FALSE(TapStartsABattle("DailyButton"));
  EXPECT_FALSE(TapStartsABattle("EndlessButton"));
}

TEST_F(ModeButtonsTest, TheDailyButtonShowsTodaysRuleAndStartsTodaysChallenge) {
  EnterAt(10);
  const auto today = DailyChallengeOf("2026-12-25");
  ASSERT_TRUE(today);
  EXPECT_EQ(Caption("DailyButton"), std::string("Today: ") + DailyRuleName(today->rule));
  EXPECT_EQ(Caption("EndlessButton"), "Win level 15");
  ASSERT_TRUE(TapStartsABattle("DailyButton"));
  ASSERT_EQ(BattleMode::Current(), BattleMode::Kind::Daily);
  EXPECT_EQ(*BattleMode::Daily(), *today);
}

TEST_F(ModeButtonsTest, ADayWonShowsTheCountdownAndStartsNothing) {
  EnterAt(12);
  ASSERT_TRUE(ModeRecords(GamePrefs(world())).RecordDailyWin("2026-12-25"));
  game.Step(2);
  EXPECT_EQ(Caption("DailyButton"), "Next in 02:00:00");
  EXPECT_FALSE(TapStartsABattle("DailyButton"));
  EXPECT_EQ(BattleMode::Current(), BattleMode::Kind::Campaign);
}

TEST_F(ModeButtonsTest, TheEndlessButtonShowsTheBestWaveAndStartsTheMode) {
  EnterAt(15);
  EXPECT_EQ(Caption("EndlessButton"), "Waves without end");
  ModeRecords(GamePrefs(world())).RecordEndlessWave(7);
  game.Step(2);
  EXPECT_EQ(Caption("EndlessButton"), "Best wave 7");
  ASSERT_TRUE(TapStartsABattle("EndlessButton"));
  EXPECT_EQ(BattleMode::Current(), BattleMode::Kind::Endless);
}

}  // namespace
}  // namespace lh::test
