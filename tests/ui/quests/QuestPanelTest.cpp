// The quest panel of the menu: one row per quest in data order, a row's progress, requirement and
// reward as the current step has them, the grey row that ignores taps, the claim (paid once, the
// step raised, the reward announced gems first) and the home panel's alert that follows it.

#include <gtest/gtest.h>

#include <ostream>

#include "data/QuestDataController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Grid.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "progress/StatsController.h"
#include "tests/ui/dialogs/DialogsFixture.h"
#include "ui/menu/UIControllerMenu.h"
#include "ui/quests/QuestItemController.h"
#include "ui/quests/QuestPanelController.h"

namespace lh::test {
namespace {

// Its helpers look up the rows anew on each call and keep none, because a claim rebuilds the rows
// and a reference taken before it would point to a destroyed one.
class QuestPanelTest : public DialogsTest {
 protected:
  /// Enters the menu with `progress` stored for quest "01" and opens the quest panel.
  void OpenQuests(int progress) {
    Enter("Menu");
    // Stored before the panel opens, so that the rows are drawn with this progress from the start.
    quests().SetProgressValue("01", progress);
    Master::UIMenu->OpenPanel(QuestPanelController::kMenuPanelIndex, "", false);
    game.Step(2);
  }
  QuestDataController& quests() { return *Master::QuestData; }
  Entity& Panel() { return *Master::UIMenu->panels[QuestPanelController::kMenuPanelIndex]; }
  /// The live row of quest `id`.
  Entity& Row(const std::string& id) {
    // After a claim the old row can still be among the children under the same name, so destroyed
    // ones are skipped to reach its successor.
    for (const auto& child : Child(Panel(), "ListQuests").Children())
      if (!child->IsDestroyed() && child->Name() == "Quest_" + id) return *child;
    ADD_FAILURE() << "no row for quest " << id;
    // ADD_FAILURE does not leave the function and a reference must be returned, so the caller gets
    // an empty entity while the test is already marked as failed.
    return world().CreateEntity("missing row");
  }
  Color Background(const std::string& id) { return Child(Row(id), "BG").GetComponent<PictureWidget>()->color; }
  /// Both the row and its background take touches.
  bool Touchable(const std::string& id) {
    const bool row = Row(id).GetComponent<BoxCollider>()->Enabled();
    const bool bg = Child(Row(id), "BG").GetComponent<BoxCollider>()->Enabled();
    // The two colliders must agree: a row that was grey but still touchable through its background
    // would fail here, whatever the caller expects.
    EXPECT_EQ(row, bg);
    return row && bg;
  }
  /// The quest alert of the home panel (panel 0).
  bool AlertShown() { return Child(*Master::UIMenu->panels[0], "AlertQuestCompleteIcon").ActiveSelf(); }
};

TEST_F(QuestPanelTest, ListsEveryQuestInDataOrder) {
  OpenQuests(0);
  const auto& list = quests().listQuestData;
  Grid* grid = Child(Panel(), "ListQuests").GetComponent<Grid>();
  ASSERT_NE(grid, nullptr);
  const auto cells = grid->Cells();
  // Fatal, because the loop reads both lists with the same index.
  ASSERT_EQ(cells.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& q = list[i];
    Entity& row = *cells[i];
    EXPECT_EQ(row.Name(), "Quest_" + q.QuestID);
    EXPECT_EQ(TextOf(row, "QuestName"), q.QuestName);
    const Sprite* icon = Child(row, "Icon").GetComponent<PictureWidget>()->GetSprite();
    ASSERT_NE(icon, nullptr) << q.QuestID;
    // Compares sprite pointers, so the row must show the very picture stored under the quest's own
    // id and not merely some picture.
    EXPECT_EQ(icon, world().GetSystem<SpriteStore>()->Find("Textures/Quests/quest_icon_" + q.QuestID));
    EXPECT_EQ(TextOf(row, "StarValueLabel"), std::to_string(q.Reward.Star));
    EXPECT_EQ(TextOf(row, "GemValueLabel"), std::to_string(q.Reward.Gem));
  }
  // Rows that were created but never arranged would all share one position.
  EXPECT_NE(cells[0]->Position(), cells[1]->Position()) << "the grid laid the rows out";
}

struct ProgressCase {
  int progress;
  const char* text;  ///< the progress text against the step-0 requirement 30
  // Stops at 1 when the progress passes the requirement, while the text goes on counting: 45 of 30
  // shows "45/30" and a full bar.
  float bar;
  bool complete;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.text; }

class QuestProgressTest : public QuestPanelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(QuestProgressTest, ARowShowsItsProgressAndIsHighlightedOnlyWhenComplete) {
  const ProgressCase& c = GetParam();
  OpenQuests(c.progress);
  const int gems = stats().Gem();
  EXPECT_EQ(TextOf(Row("01"), "ProgressValue"), c.text);
  EXPECT_FLOAT_EQ(Child(Row("01"), "ProgressBar").GetComponent<Slider>()->Value(), c.bar);
  EXPECT_EQ(Background("01"), c.complete ? QuestItemController::kCompleteColor : QuestItemController::kNotCompleteColor);
  EXPECT_EQ(Touchable("01"), c.complete);
  if (!c.complete) {
    game.Tap(Row("01"));
    // Gives a reward dialog time to open, so that one arriving late would be noticed too.
    game.RunFor(0.6);
    EXPECT_TRUE(Shown().empty()) << "a grey row ignores taps";
    EXPECT_EQ(stats().Gem(), gems);
    EXPECT_EQ(quests().GetCurrentStep("01"), 0);
  }
}

// 29 and 30 stand on either side of the requirement: reaching it exactly is enough to complete the
// quest.
INSTANTIATE_TEST_SUITE_P(Quests, QuestProgressTest,
                         ::testing::Values(ProgressCase{0, "0/30", 0, false}, ProgressCase{29, "29/30", 29.f / 30, false},
                                           ProgressCase{30, "30/30", 1, true}, ProgressCase{45, "45/30", 1, true}));

TEST_F(QuestPanelTest, AClaimPaysTheStepOnceRaisesItAndAnnouncesGemsThenStars) {
  OpenQuests(30);
  // The purse is noted before the claim, so the sums below do not depend on what a new game starts
  // with.
  const int gems = stats().Gem();
  const int stars = stats().Star();
  game.Tap(Row("01"));
  // Step 0 of "Defeat zombies" pays 1 gem and 20 stars.
  EXPECT_EQ(stats().Gem(), gems + 1);
  EXPECT_EQ(stats().Star(), stars + 20);
  EXPECT_EQ(quests().GetCurrentStep("01"), 1);
  EXPECT_EQ(quests().GetCurrentProgressValue("01"), 30) << "claiming keeps the progress";
  // The payment and the new step were checked right after the tap; only the announcement needs
  // time to appear.
  game.RunFor(0.6);
  ASSERT_EQ(Shown(), std::vector<std::string>{"GotRewardDialog"});
  Entity& dialog = Top();
  EXPECT_EQ(TextOf(dialog, "GemValueLabel"), "1");
  EXPECT_EQ(TextOf(dialog, "StarValueLabel"), "20");

  // The rebuilt row: the next requirement (30 grown 20 %), the next reward, grey.
  EXPECT_EQ(TextOf(Row("01"), "ProgressValue"), "30/36");
  // The 20 stars of step 0 grown by 15 % make 23. The row is grey again because a progress of 30
  // is short of the new 36.
  EXPECT_EQ(TextOf(Row("01"), "StarValueLabel"), "23");
  EXPECT_FALSE(Touchable("01"));

  // The announcement is closed first, so that the second tap meets the grey row and not an open
  // dialog.
  Press(dialog, "OkButton");
  game.RunFor(0.6);
  EXPECT_TRUE(Shown().empty());
  game.Tap(Row("01"));
  game.RunFor(0.6);
  EXPECT_EQ(stats().Gem(), gems + 1) << "paid once";
  EXPECT_EQ(quests().GetCurrentStep("01"), 1);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(QuestPanelTest, AQuestPastTheNextRequirementCanBeClaimedAgainAtOnce) {
  // Enough for the first three requirements, 30, 36 and 43, so the quest is still complete after
  // each of the two claims.
  OpenQuests(150);
  const int stars = stats().Star();
  game.Tap(Row("01"));
  EXPECT_EQ(TextOf(Row("01"), "ProgressValue"), "150/36");
  EXPECT_TRUE(Touchable("01"));
  EXPECT_EQ(Background("01"), QuestItemController::kCompleteColor);
  game.RunFor(0.6);
  Press(Top(), "OkButton");
  game.RunFor(1.0);
  game.Tap(Row("01"));
  EXPECT_EQ(stats().Star(), stars + 20 + 23) << "step 1 pays 20 stars grown 15 %, truncated";
  EXPECT_EQ(quests().GetCurrentStep("01"), 2);
  // 30 grown twice by 20 % is 43.2, shown as 43.
  EXPECT_EQ(TextOf(Row("01"), "ProgressValue"), "150/43");
}

TEST_F(QuestPanelTest, TheHomeAlertFollowsTheWaitingRewards) {
  OpenQuests(30);
  ASSERT_TRUE(quests().isHaveQuestComplete());
  game.Tap(Row("01"));
  game.RunFor(0.6);
  Press(Top(), "OkButton");
  game.RunFor(0.6);
  EXPECT_FALSE(quests().isHaveQuestComplete()) << "the only waiting reward was taken";
  // The home panel is opened again before each look at its alert, so that the icon is judged after
  // a refresh.
  Master::UIMenu->OpenPanel(0, "", false);
  game.Step(2);
  EXPECT_FALSE(AlertShown());

  // A progress of 5 completes quest "03" at its first step, so a reward is waiting again and the
  // alert must come back.
  quests().SetProgressValue("03", 5);
  Master::UIMenu->OpenPanel(0, "", false);
  game.Step(2);
  EXPECT_TRUE(AlertShown());
}

}  // namespace
}  // namespace lh::test
