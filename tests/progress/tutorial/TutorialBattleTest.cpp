// The tutorials in the real battle scene on a fresh install: the build-unit tutorial begun on the
// home panel holds the waves back until the player has placed the first unit, and teaches the drag
// on the way; the new-enemy tutorial ends by itself; the end of a battle counts a showing tutorial
// as done.
#include <gtest/gtest.h>

#include <string>

#include "app/BattleStart.h"
#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/cards/UnitSelect.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "data/StoredInt.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "progress/TutorialCalls.h"
#include "progress/StatsController.h"
#include "progress/TutorialController.h"
#include "tests/battle/BattleFixture.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {
namespace {

class TutorialBattle : public BattleTest {
 protected:
  /// A fresh install: the controllers of the whole run, as the menu scene has them.
  void Install() {
    game = std::make_unique<HeadlessGame>();
    world().Instantiate("Services/Kept Controllers");
    Step();
  }

  /// Level 1, entered as from the menu: the battle scene replaces whatever showed.
  void EnterLevel1() {
    ASSERT_EQ(StartBattleAtLevel(game->GetGame(), 1), "");
    Step();
  }

  TutorialController& tutorial() { return *Master::Tutorial; }
  /// The step of the running tutorial that shows.
  static int ShownStep() { return Master::Tutorial->currentStepIndex; }

  /// The first card of the card bar.
  UnitSelect& FirstCard() {
    Entity* grid = Master::GetChildByName(gameplay().gameplayRoot.Get(), "UnitSelectGrid");
    return *grid->Child(0).GetComponent<UnitSelect>();
  }
  /// Build position `index` of lane 1.
  Entity& BuildPosition(int index) {
    int seen = 0;
    for (const auto& spot : lanes().listUnitAtPosition) {
      Entity* position = spot.position.Get();
      if (position && position->Parent()->Name() == "Lane_1" && seen++ == index) return *position;
    }
    ADD_FAILURE() << "no build position " << index << " in lane 1";
    return *lanes().listUnitAtPosition.front().position;
  }
  int UnitsOnField() {
    int count = 0;
    for (const auto& child : gameplay().unitsRoot->Children())
      if (!child->IsDestroyed() && child->GetComponent<UnitController>()) ++count;
    return count;
  }

  // The finger, as a player's: down, moved while held, lifted.
  void Finger(InputEvent::Kind kind, Vec2 at) {
    finger_ = at;
    const double now = world().GetTime().RealTimeSinceStartup();
    world().GetSystem<InputSystem>()->Replay({{now, kind, hud().camera->WorldToVirtualPoint(at), {}}});
    Step();
  }
  void Press(Vec2 at) { Finger(InputEvent::Kind::Down, at); }
  void MoveTo(Vec2 at) { Finger(InputEvent::Kind::Move, at); }
  void Release() { Finger(InputEvent::Kind::Up, finger_); }

 private:
  Vec2 finger_;
};

TEST_F(TutorialBattle, TheBuildUnitTutorialHoldsTheWavesUntilTheFirstUnitIsPlaced) {
  Install();
  // The home panel starts it, the level button moves it on, the battle scene loads.
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::BuildUnitInGameplay));
  ASSERT_TRUE(TutorialCalls::CheckAndContinueNextStepTutorial(TutorialCalls::BuildUnitInGameplay, 1));
  const Handle<TutorialController> controller = Master::Tutorial;
  const Handle<Entity> overlay = tutorial().tutorialRoot;
  EnterLevel1();
  EXPECT_TRUE(controller && Master::Tutorial == controller.Get()) << "the first controller stays in charge";
  EXPECT_EQ(world().FindComponents<TutorialController>().size(), 1u) << "the scene's copy left";
  ASSERT_TRUE(overlay) << "the overlay outlives the scene load";
  EXPECT_EQ(ShownStep(), 1);

  // After the level title, the battle's start step shows the card step and waits.
  ASSERT_TRUE(RunUntil([&] { return ShownStep() == 2; }, 10));
  const int gold = gameplay().gold;
  RunFor(20);
  EXPECT_FALSE(Master::isGameStart);
  EXPECT_TRUE(Enemies().empty()) << "no wave before the first unit";
  EXPECT_EQ(gameplay().gold, gold) << "no income either";

  // Only the card may be touched: the pause button is behind a blocker.
  Entity* pause = Master::GetChildByName(hud().uiRoot.Get(), "PauseButton");
  ASSERT_NE(pause, nullptr);
  game->Tap(*pause);
  EXPECT_EQ(world().GetTime().TimeScale(), 1.0f) << "the pause button was not reached";

  // Press the first card: the drag step; held for 0.7 s: the drop step.
  UnitSelect& card = FirstCard();
  const Vec2 cardAt = card.GetEntity().Position();
  Press(cardAt);
  EXPECT_EQ(ShownStep(), 3);
  EXPECT_TRUE(card.unit) << "the card gives a unit although the battle has not begun";
  RunFor(0.8);
  EXPECT_EQ(ShownStep(), 4);

  // Dropped off the build positions: back to the card step, nothing spent, nothing placed.
  MoveTo({0.0f, 0.6f});
  Release();
  EXPECT_EQ(ShownStep(), 2);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::BuildUnitInGameplay));
  EXPECT_EQ(gameplay().gold, gold);
  Step();
  EXPECT_EQ(UnitsOnField(), 0);

  // A short press lets go before the drop step; placing the unit ends the tutorial and begins.
  Press(cardAt);
  EXPECT_EQ(ShownStep(), 3);
  Entity& spot = BuildPosition(1);
  MoveTo(spot.Position());
  Release();
  EXPECT_FALSE(tutorial().isDoingTutorial);
  EXPECT_TRUE(tutorial().IsTutorialDone(TutorialController::TutorialsIndex::BuildUnitInGameplay));
  EXPECT_EQ(GamePrefs(world()).Plain().GetInt("isTutorialDone_0"), 1);
  EXPECT_FALSE(overlay);
  EXPECT_TRUE(Master::isGameStart);
  EXPECT_EQ(gameplay().gold, gold - card.unitData.Price);
  EXPECT_EQ(UnitsOnField(), 1);
  EXPECT_TRUE(RunUntil([&] { return !Enemies().empty(); }, 60)) << "the first wave comes";
}

TEST_F(TutorialBattle, OnceTheBuildUnitTutorialIsDoneTheWavesStartAtOnce) {
  Install();
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::BuildUnitInGameplay));
  ASSERT_TRUE(TutorialCalls::CheckAndFinishTutorial(TutorialCalls::BuildUnitInGameplay));
  EnterLevel1();
  RunUntilRunning();
  EXPECT_TRUE(Master::isGameStart);
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial());
  EXPECT_FALSE(tutorial().tutorialRoot);
  EXPECT_FALSE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::BuildUnitInGameplay)) << "the home panel asks in vain";
  EXPECT_FALSE(FirstCard().isDoingTutorialBuildUnit);
}

TEST_F(TutorialBattle, TheNewEnemyTutorialEndsByItselfTenSecondsAfterTheAnnouncement) {
  StartBattle(1);  // a fresh install: the first enemy is a kind never met
  ASSERT_TRUE(RunUntil([] { return TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo); }, 60));
  Entity* button = Master::GetChildByName(hud().uiRoot.Get(), "NewEnemy");
  EXPECT_TRUE(button && button->ActiveSelf()) << "started with the announcement";
  RunFor(9.8);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo));
  RunFor(0.4);
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial());
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::ViewZombieInfo));
}

TEST_F(TutorialBattle, PressingTheNewEnemyButtonEndsTheNewEnemyTutorial) {
  StartBattle(1);
  ASSERT_TRUE(RunUntil([] { return TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo); }, 60));
  Entity* button = Master::GetChildByName(hud().uiRoot.Get(), "NewEnemy");
  ASSERT_NE(button, nullptr);
  game->Tap(*button);
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial()) << "the overlay leaves the button free";
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::ViewZombieInfo));
}

TEST_F(TutorialBattle, TheEndOfABattleCountsTheShowingTutorialAsDone) {
  StartBattle(1);
  RunUntilRunning();
  // A unit ran dry (as a unit asks: the arrow below it, no finish by itself).
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::ReloadUnit, {-1.2f, -0.4f}, false, -1));
  gameplay().zombiesEscaped = 1;  // an enemy got through: the battle is lost
  ASSERT_TRUE(RunUntil([] { return !TutorialCalls::IsDoingTutorial(); }, 10)) << "the result finishes it";
  EXPECT_TRUE(Master::isLevelComplete);
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::ReloadUnit));
  EXPECT_EQ(GamePrefs(world()).Plain().GetInt("isTutorialDone_1"), 1);
  EXPECT_FALSE(tutorial().tutorialRoot);
}

// ---- Back to the menu from the result ----

struct ReturnCase {
  const char* what;
  int starsBefore;      ///< a first win of level 1 pays 83 more
  bool upgradeTaught;   ///< the units panel's tutorial was done
  bool starts;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.what; }

class ReturnToMenuTest : public TutorialBattle, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToMenuTest, AWinWithStarsToSpendPointsAtTheMenuButton) {
  const ReturnCase& c = GetParam();
  // One enemy, at level 1 of two such levels (the last level's win leads to the ending instead).
  LevelPlan level;
  level.lanes = 1;
  level.positions = 3;
  level.waves = {{{0.5f, {{"01", 1}}}}};
  StartBattle({level, level});
  Master::Stats->SetStar(c.starsBefore);
  if (c.upgradeTaught) {
    ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::UpgradeStatsOfUnit));
    ASSERT_TRUE(TutorialCalls::CheckAndFinishTutorial(TutorialCalls::UpgradeStatsOfUnit));
  }
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([this] { return !Enemies().empty(); }, 2));
  Step();
  for (Entity* e : Enemies()) e->GetComponent<EnemyController>()->GetHit(100000, false);
  LevelCompleteDialog* dialog = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        auto found = world().FindComponents<LevelCompleteDialog>();
        dialog = found.empty() ? nullptr : found.front();
        return dialog && dialog->isCanClick;
      },
      15));
  EXPECT_TRUE(dialog->isVictory);
  EXPECT_EQ(TutorialCalls::IsRunning(TutorialCalls::ReturnToMenu), c.starts);
  if (!c.starts) return;

  Entity* menu = Master::GetChildByName(&dialog->GetEntity(), "MenuButton");
  ASSERT_NE(menu, nullptr);
  game->Tap(*menu);
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial()) << "the overlay leaves the button free";
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::ReturnToMenu));
}

INSTANTIATE_TEST_SUITE_P(
    Result, ReturnToMenuTest,
    ::testing::Values(ReturnCase{"150 stars after the pay", 67, false, true},
                      ReturnCase{"short of 150 stars", 66, false, false},
                      ReturnCase{"the upgrade was taught already", 500, true, false}));

}  // namespace
}  // namespace lh::test
