// The achievements panel beside the library: one row per feat of the table, in table order, with
// the progress the player's record gives and the medal of an earned feat.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/QuestDataController.h"
#include "engine/core/Entity.h"
#include "engine/ui/Slider.h"
#include "progress/AchievementController.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/AchievementPanelController.h"

namespace lh::test {
namespace {

// Changes the player's record through the data controllers, opens the achievements panel and
// compares its rows with the controller's table. Rows are the direct children of ListAchievements,
// and single ones are looked up by "Achievement_" plus the ID. The record is changed before
// MakePanel or Reopen, as the tests read the panel as it stands after its opening message.
class AchievementPanelTest : public PanelTest {
 protected:
  std::vector<Entity*> Rows(Entity& panel) {
    std::vector<Entity*> rows;
    // A destroyed row may still be among the children, so it is skipped; otherwise the count after
    // Reopen could include old rows.
    for (const auto& c : Part(panel, "ListAchievements").Children())
      if (!c->IsDestroyed()) rows.push_back(c.get());
    return rows;
  }
  AchievementController& feats() { return *AchievementController::mee; }
};

TEST_F(AchievementPanelTest, EveryFeatShowsItsProgressAndAnEarnedOneItsMedal) {
  ASSERT_TRUE(AchievementController::mee);
  Master::QuestData->SetProgressValue("01", 777);  // the kill counter the enemies' deaths raise
  // 777 lies between the two goals checked below: past the 100 of feat 06 and short of the 1000 of
  // feat 07. The check runs first so that feat 06 is earned by the time the panel opens.
  feats().CheckAchievements();
  Entity& panel = MakePanel("UI/Panels/Achievements");
  const std::vector<Entity*> rows = Rows(panel);
  // Fatal, because the loop below uses the row number as an index into the table.
  ASSERT_EQ(rows.size(), feats().table.ListAchievementData.size());
  ASSERT_GE(rows.size(), 20u);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i]->Name(), "Achievement_" + feats().table.ListAchievementData[i].AchievementID);

  Entity& hundred = *world().Find("Achievement_06");
  EXPECT_EQ(TextOf(hundred, "Name"), "Zombie Hunter");
  // The shown progress stops at the goal: the counter stands at 777, yet the row reads 100 of 100.
  EXPECT_EQ(TextOf(hundred, "ProgressValue"), "100/100");
  EXPECT_EQ(SpriteOf(hundred, "Icon"), AchievementPanelController::kEarnedIcon);

  Entity& thousand = *world().Find("Achievement_07");
  EXPECT_EQ(TextOf(thousand, "ProgressValue"), "777/1000");
  EXPECT_FLOAT_EQ(Part(thousand, "ProgressBar").GetComponent<Slider>()->Value(), 0.777f);
  EXPECT_EQ(SpriteOf(thousand, "Icon"), AchievementPanelController::kLockedIcon);
}

TEST_F(AchievementPanelTest, ReopeningShowsWhatChangedSince) {
  Entity& panel = MakePanel("UI/Panels/Achievements");
  EXPECT_EQ(TextOf(*world().Find("Achievement_09"), "ProgressValue"), "0/5");
  Master::EnemyData->UnlockEnemy("02");
  Master::EnemyData->UnlockEnemy("04");
  Reopen(panel);
  EXPECT_EQ(Rows(panel).size(), feats().table.ListAchievementData.size()) << "the old rows are gone";
  // The same two unlocks count towards two feats, one with a goal of 5 and one with a goal of 9.
  EXPECT_EQ(TextOf(*world().Find("Achievement_09"), "ProgressValue"), "2/5");
  EXPECT_EQ(TextOf(*world().Find("Achievement_10"), "ProgressValue"), "2/9") << "every kind of the enemy table";
}

}  // namespace
}  // namespace lh::test
