// The result's details view after level 1 played from the recorded scripts: its figures must add
// up with the rest of the battle's report (every kill has one source, every coin dropped is either
// collected or missed, the placements per kind make the units placed), an escape must lead the
// closest enemies on a loss, and the "Details" button must open the view over the dialog and its
// back button bring the dialog back as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "tests/e2e/LevelOne.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelDebriefView.h"

namespace lh::test {
namespace {

struct DebriefCase {
  const char* script;
  const char* result;
};

class LevelOneDebrief : public ::testing::TestWithParam<DebriefCase> {
 protected:
  void SetUp() override {
    game_ = StartLevelOne(data_.Path());
    World& world = game_->GetWorld();
    const auto events = InputScript::Load(ScriptFolder() / GetParam().script);
    ASSERT_FALSE(events.empty());
    world.GetSystem<InputSystem>()->Replay(events);
    for (int frame = 0; frame < 18000 && !Dialog(); ++frame) game_->Step();
    ASSERT_NE(Dialog(), nullptr) << GetParam().script << ": the result never came";
    battle_ = game_->GetGame().Report()["battle"];
    ASSERT_EQ(battle_["result"], GetParam().result) << battle_.dump();
  }

  /// The result dialog once its buttons respond.
  LevelCompleteDialog* Dialog() {
    for (LevelCompleteDialog* dialog : game_->GetWorld().FindComponents<LevelCompleteDialog>())
      if (dialog->isCanClick) return dialog;
    return nullptr;
  }

  Entity& Part(const char* name) {
    Entity* part = Master::GetChildByName(&Dialog()->GetEntity(), name);
    EXPECT_NE(part, nullptr) << name;
    return *part;
  }

  TempFolder data_;
  std::unique_ptr<HeadlessGame> game_;
  nlohmann::json battle_;
};

TEST_P(LevelOneDebrief, EveryKillHasOneSourceAndEveryCoinIsCollectedOrMissed) {
  int kills = battle_["otherKills"];
  int placed = 0;
  for (const auto& unit : battle_["unitKinds"]) {
    kills += unit["kills"].get<int>();
    placed += unit["placed"].get<int>();
    EXPECT_GE(unit["placed"].get<int>(), 1) << "only kinds placed are listed: " << unit.dump();
    if (unit["kills"].get<int>() > 0) {
      EXPECT_GT(unit["damage"].get<float>(), 0) << unit.dump();
    }
  }
  for (const auto& skill : battle_["skills"]) kills += skill["kills"].get<int>();
  EXPECT_EQ(kills, battle_["enemiesKilled"]) << battle_.dump();
  EXPECT_EQ(placed, battle_["unitsPlaced"]);

  const int dropped = battle_["coinsDropped"];
  EXPECT_EQ(battle_["coinsCollected"].get<int>() + battle_["coinsMissed"].get<int>(), dropped);
  EXPECT_EQ(battle_["coinsCollected"].get<int>() * StatsController::GoldPerCoin, battle_["goldCollected"]);
  if (battle_["enemiesKilled"].get<int>() > 0) {
    EXPECT_GT(dropped, 0) << "level 1's enemies drop coins";
  }

  const double battleTime = battle_["battleTime"];
  EXPECT_GT(battleTime, 0);
  EXPECT_LT(battleTime, game_->GetWorld().GetTime().GameTime()) << "the title comes before the first wave";
}

TEST_P(LevelOneDebrief, TheClosestEnemiesLeadWithTheOneThatEscaped) {
  const auto& closest = battle_["closestEnemies"];
  ASSERT_FALSE(closest.empty());
  EXPECT_LE(closest.size(), BattleDebrief::kClosestKept);
  const bool lost = battle_["result"] == "lost";
  EXPECT_EQ(battle_.contains("escapedEnemy"), lost);
  EXPECT_EQ(closest[0]["escaped"].get<bool>(), lost);
  if (lost) {
    EXPECT_EQ(battle_["escapedEnemy"]["enemy"], closest[0]["enemy"]);
  }
  for (size_t i = 1; i < closest.size(); ++i) {
    if (closest[i]["escaped"].get<bool>()) continue;
    EXPECT_LE(closest[i - 1]["distance"].get<float>(), closest[i]["distance"].get<float>()) << closest.dump();
  }
  for (const auto& approach : closest) EXPECT_GE(approach["lane"].get<int>(), 1) << approach.dump();
}

TEST_P(LevelOneDebrief, DetailsOpensOverTheDialogAndBackBringsItBack) {
  LevelDebriefView* view = game_->GetWorld().FindComponents<LevelDebriefView>().at(0);
  ASSERT_FALSE(view->IsOpen());
  Entity& content = Part("Content");
  EXPECT_FALSE(content.ActiveInHierarchy());

  game_->Tap(Part("DetailsButton"));
  ASSERT_TRUE(view->IsOpen());
  EXPECT_TRUE(content.ActiveInHierarchy());
  for (const char* covered : LevelDebriefView::kCoveredParts) EXPECT_FALSE(Part(covered).ActiveSelf()) << covered;

  // One row per unit kind and skill, one for kills of nothing known, or one saying there was none.
  size_t rows = battle_["unitKinds"].size() + battle_["skills"].size() + (battle_["otherKills"] > 0 ? 1 : 0);
  if (rows == 0) rows = 1;
  size_t shown = 0;
  for (const auto& row : Part("Rows").Children()) {
    if (row->IsDestroyed()) continue;
    ++shown;
    // A row on another layer than the dialog's is not drawn by the dialog's camera.
    std::vector<Label*> labels;
    row->GetComponentsInChildren<Label>(labels, true);
    EXPECT_EQ(labels.size(), 4u);
    for (const Label* label : labels) EXPECT_EQ(label->GetEntity().Layer(), content.Layer()) << label->GetEntity().Name();
  }
  EXPECT_EQ(shown, rows);
  const std::string first = Master::GetChildComponent<Label>(&content, "Closest_1")->text;
  EXPECT_EQ(first.find("escaped") != std::string::npos, battle_["result"] == "lost") << first;
  const std::string coins = Master::GetChildComponent<Label>(&content, "Coins")->text;
  EXPECT_EQ(coins, std::to_string(battle_["coinsCollected"].get<int>()) + " collected, " +
                       std::to_string(battle_["coinsMissed"].get<int>()) + " missed");
  EXPECT_EQ(Master::GetChildComponent<Label>(&content, "Time")->text,
            LevelDebriefView::TimeText(battle_["battleTime"].get<double>()));

  game_->Tap(Part("BackButton"));
  EXPECT_FALSE(view->IsOpen());
  EXPECT_FALSE(content.ActiveInHierarchy());
  for (const char* covered : LevelDebriefView::kCoveredParts) EXPECT_TRUE(Part(covered).ActiveSelf()) << covered;
  EXPECT_EQ(game_->GetWorld().GetTime().TimeScale(), 0) << "the view leaves the game still";
}

INSTANTIATE_TEST_SUITE_P(LevelOneScripts, LevelOneDebrief,
                         ::testing::Values(DebriefCase{"level1-win.txt", "won"}, DebriefCase{"level1-lose.txt", "lost"}));

TEST(DebriefText, BattleTimeReadsMinutesAndSeconds) {
  EXPECT_EQ(LevelDebriefView::TimeText(0), "0:00");
  EXPECT_EQ(LevelDebriefView::TimeText(59.99), "0:59");
  EXPECT_EQ(LevelDebriefView::TimeText(65), "1:05");
  EXPECT_EQ(LevelDebriefView::TimeText(600.5), "10:00");
  EXPECT_EQ(LevelDebriefView::TimeText(-3), "0:00");
}

}  // namespace
}  // namespace lh::test
