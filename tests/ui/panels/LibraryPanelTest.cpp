// The enemy library on its own and its information dialog: met and unmet kinds, the closing
// placeholder, opening the dialog by tapping a card, the stat bars against the strongest kind, and
// the battle standing still while the dialog is opened from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/UIController.h"
#include "ui/panels/LibraryPanelController.h"
#include "ui/panels/PanelParts.h"

namespace lh::test {
namespace {

using Dialog = UIController::Dialog;

// Opens the library panel or the information dialog, taps cards and the close button, and reads
// back sprites, sliders, colliders and the time scale. Cards are addressed by their position under
// ListZombies, and a dialog is taken as the last entry of the list of shown dialogs. ShowInfo goes
// past the cards and hands the dialog its arguments directly, so a test can pick the enemy and the
// place it is opened from. Slides take time, so the waits between steps matter: some checks look
// at a state halfway through.
class LibraryTest : public PanelTest {
 protected:
  Entity& Open() { return MakePanel("UI/Panels/Library"); }
  std::vector<Entity*> Cards(Entity& panel) {
    std::vector<Entity*> cards;
    for (const auto& c : Part(panel, "ListZombies").Children())
      if (!c->IsDestroyed()) cards.push_back(c.get());
    return cards;
  }
  /// Opens the information dialog as the library or the battle does, and lets it slide in.
  Entity& ShowInfo(std::vector<std::string> arguments) {
    // The first argument is the enemy's ID; a second one, "Gameplay", marks the dialog as opened
    // from a battle.
    ui().ShowDialog(Dialog::ListDialogs::EnemyInfoDialog, 0.4f, arguments, nullptr, nullptr,
                    DialogController::ShowDialogType::FromTop, true, false, true);
    EXPECT_FALSE(Dialog::listDialogShowing().empty());
    Entity& dialog = *Dialog::listDialogShowing().back();
    // Waits a little longer than the 0.4 given to ShowDialog, so the slide is over when the caller
    // looks.
    game.RunFor(0.5);
    return dialog;
  }
  float Bar(Entity& dialog, const char* name) { return Part(dialog, name).GetComponent<Slider>()->Value(); }
};

TEST_F(LibraryTest, MetKindsShowTheirCardAndTakeTapsTheOthersAndThePlaceholderDoNot) {
  Master::EnemyData->UnlockEnemy("03");
  Master::EnemyData->UnlockEnemy("05");
  Entity& panel = Open();
  const std::vector<Entity*> cards = Cards(panel);
  ASSERT_EQ(cards.size(), 10u) << "nine kinds and the placeholder";
  for (size_t i = 0; i < cards.size(); ++i) {
    Entity& card = *cards[i];
    // Builds two-digit IDs from the index: 0 gives "01", 8 gives "09", and the placeholder at 9
    // gives "10".
    const std::string id = i < 9 ? "0" + std::to_string(i + 1) : "10";
    SCOPED_TRACE(id);
    EXPECT_EQ(card.Name(), "EnemyCard_" + id);
    // False for the placeholder as well, so the collider check at the end of the loop covers it
    // without a case of its own.
    const bool met = id == "03" || id == "05";
    const PictureWidget* picture = card.GetComponent<PictureWidget>();
    if (i == 9) {
      EXPECT_EQ(picture->sprite, LibraryPanelController::kPlaceholderPicture);
    } else {
      // With 03 met and 04 not, the names end in Enemy_03/Card and Enemy_04/Card_Lock.
      EXPECT_EQ(picture->sprite, "Textures/Characters/Enemies/Enemy_" + id + (met ? "/Card" : "/Card_Lock"));
    }
    // The sprite name could be right while no such picture can be found, so the resolved sprite is
    // checked too.
    EXPECT_NE(picture->GetSprite(), nullptr) << "the picture exists";
    EXPECT_EQ(PanelParts::IsColliderEnabled(card), met);
  }
  // The grid lays the cards out five to a row.
  EXPECT_FLOAT_EQ(cards[0]->Position().y, cards[4]->Position().y);
  // The sixth card starts the second row, which lies lower because y grows upwards.
  EXPECT_GT(cards[0]->Position().y, cards[5]->Position().y);
}

TEST_F(LibraryTest, AKindMetSinceTheLastOpeningShowsUnlockedAtTheNext) {
  Entity& panel = Open();
  EXPECT_FALSE(PanelParts::IsColliderEnabled(*Cards(panel)[6]));
  EXPECT_TRUE(Master::EnemyData->CheckAndUnlockEnemy("07")) << "met for the first time in a battle";
  Reopen(panel);
  // Fetched again, since pointers taken before Reopen would belong to cards that are gone.
  const std::vector<Entity*> cards = Cards(panel);
  ASSERT_EQ(cards.size(), 10u) << "the old cards are gone";
  EXPECT_EQ(cards[6]->Name(), "EnemyCard_07");
  EXPECT_EQ(cards[6]->GetComponent<PictureWidget>()->sprite, "Textures/Characters/Enemies/Enemy_07/Card");
  EXPECT_TRUE(PanelParts::IsColliderEnabled(*cards[6]));
}

TEST_F(LibraryTest, TappingAMetCardOpensItsInformationAndSlidesTheTextIn) {
  Master::EnemyData->UnlockEnemy("04");
  Entity& panel = Open();
  // Index 0 is enemy 01, still locked; index 3 below is enemy 04, unlocked at the start.
  game.Tap(*Cards(panel)[0]);
  EXPECT_TRUE(Dialog::listDialogShowing().empty()) << "an unmet kind does not open";

  game.Tap(*Cards(panel)[3]);
  ASSERT_EQ(Dialog::listDialogShowing().size(), 1u);
  Entity& dialog = *Dialog::listDialogShowing().back();
  EXPECT_EQ(dialog.Name(), "EnemyInfoDialog");
  EXPECT_EQ(SpriteOf(dialog, "Card"), "Textures/Characters/Enemies/Enemy_04/Card");
  EXPECT_EQ(TextOf(dialog, "EnemyNameLabel"), Master::EnemyData->GetEnemyDataByID("04")->EnemyName);
  EXPECT_EQ(TextOf(dialog, "AbilityLabel"), Master::EnemyData->GetEnemyDataByID("04")->Ability);
  // Has to be read right after the tap, before time runs on, as the text block becomes active once
  // the dialog has slid in.
  EXPECT_FALSE(Part(dialog, "EnemyInfo").ActiveSelf()) << "only the card while it slides in";

  game.RunFor(0.45);  // slid in
  EXPECT_TRUE(Part(dialog, "EnemyInfo").ActiveSelf());
  game.RunFor(0.5);   // the blocks slid aside
  // The end positions come from marker entities inside the dialog, so the layout can move without
  // changing these checks.
  EXPECT_EQ(Part(dialog, "EnemyCard").Position(), Part(dialog, "SecondPosEnemyCard").Position());
  EXPECT_EQ(Part(dialog, "EnemyInfo").Position(), Part(dialog, "SecondPosEnemyInfo").Position());
  EXPECT_FLOAT_EQ(Part(dialog, "EnemyInfo").GetComponent<Panel>()->alpha, 1);
  EXPECT_FLOAT_EQ(world().GetTime().TimeScale(), 1) << "the menu keeps running";
}

TEST_F(LibraryTest, ADialogOpenedOverTheInformationCoversItsTextBlockToo) {
  Entity& info = ShowInfo({"02"});
  ui().ShowDialog(Dialog::ListDialogs::NewUnitUnlockDialog, 0.3f, {"02-"}, nullptr, nullptr,
                  DialogController::ShowDialogType::FromTop, true, false, true);
  game.RunFor(0.4);
  Entity& notice = *Dialog::listDialogShowing().back();
  // If the second dialog had not opened, the last entry would still be the information dialog and
  // the depth check would compare it with itself.
  ASSERT_NE(&notice, &info);
  // The text block has a Panel with its own depth, so it could show through the notice even if the
  // rest of the dialog were covered.
  EXPECT_LT(Part(info, "EnemyInfo").GetComponent<Panel>()->depth, notice.GetComponent<Panel>()->depth);
}

// ---- the stat bars ----

struct BarCase {
  const char* enemy;
};
// GoogleTest finds this overload by argument type and prints it for a failing case instead of the
// raw bytes.
void PrintTo(const BarCase& c, std::ostream* out) { *out << "enemy " << c.enemy; }

class EnemyBarsTest : public LibraryTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(EnemyBarsTest, EachBarIsTheKindsStatOverTheLargestOfTheTable) {
  const auto& table = Master::EnemyData->listEnemyData;
  // Takes a pointer to member so that one loop serves all four stats, which must therefore be
  // float fields. The search starts at 0 and so expects no stat to be negative throughout the
  // table.
  auto largest = [&](float EnemyDataController::EnemyData::*stat) {
    float most = 0;
    for (const auto& e : table) most = std::max(most, e.*stat);
    return most;
  };
  const auto& kind = *Master::EnemyData->GetEnemyDataByID(GetParam().enemy);
  Entity& dialog = ShowInfo({GetParam().enemy});
  using E = EnemyDataController::EnemyData;
  // Both sides of the fraction come from the loaded table, so new stat values need no change here,
  // unlike the fixed 0.3 in the next test.
  EXPECT_FLOAT_EQ(Bar(dialog, "ValueHealth"), kind.Health / largest(&E::Health));
  EXPECT_FLOAT_EQ(Bar(dialog, "ValueDamage"), kind.Damage / largest(&E::Damage));
  EXPECT_FLOAT_EQ(Bar(dialog, "ValueMoveSpeed"), kind.MoveSpeed / largest(&E::MoveSpeed));
  EXPECT_FLOAT_EQ(Bar(dialog, "ValueAttackSpeed"), kind.AttackSpeed / largest(&E::AttackSpeed));
}

// Includes both ends of a bar: 08 has the most health and fills it, 09 has no damage and leaves it
// empty.
INSTANTIATE_TEST_SUITE_P(Library, EnemyBarsTest,
                         ::testing::Values(BarCase{"01"}, BarCase{"06"}, BarCase{"08"}, BarCase{"09"}));

TEST_F(LibraryTest, TheToughestKindFillsItsHealthBarAndAHarmlessOneShowsNoDamage) {
  Entity& hulk = ShowInfo({"08"});
  EXPECT_FLOAT_EQ(Bar(hulk, "ValueHealth"), 1);
  EXPECT_LT(Bar(hulk, "ValueMoveSpeed"), 1);
  // The Hulk's dialog is still open; ShowInfo returns the newest entry, so the two references name
  // different dialogs.
  Entity& jammer = ShowInfo({"09"});
  EXPECT_FLOAT_EQ(Bar(jammer, "ValueDamage"), 0);
  EXPECT_FLOAT_EQ(Bar(jammer, "ValueHealth"), 0.3f);  // 120 of the Hulk's 400
}

// ---- opened from a battle ----

struct PauseCase {
  const char* name;
  std::vector<std::string> arguments;
  float whileShown;  ///< the time scale while the dialog is shown
};
void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class EnemyInfoPauseTest : public LibraryTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(EnemyInfoPauseTest, OpenedFromABattleItStopsTheGameUntilItHasClosed) {
  const PauseCase& c = GetParam();
  Entity& dialog = ShowInfo(c.arguments);
  EXPECT_FLOAT_EQ(world().GetTime().TimeScale(), c.whileShown);
  game.RunFor(0.5);  // its blocks slide on real time too
  EXPECT_EQ(Part(dialog, "EnemyCard").Position(), Part(dialog, "SecondPosEnemyCard").Position());

  // The handle turns false when the entity is destroyed, so it can still be asked after closing,
  // when the plain reference may no longer be used.
  Handle<Entity> handle(&dialog);
  game.Tap(Part(dialog, "CloseButton"));
  // Stops partway through the closing slide; with the 0.3 below, half a second passes before the
  // dialog must be gone.
  game.RunFor(0.2);
  ASSERT_TRUE(handle) << "still sliding away";
  EXPECT_FLOAT_EQ(world().GetTime().TimeScale(), c.whileShown) << "the battle resumes once the dialog has gone";
  game.RunFor(0.3);
  EXPECT_FALSE(handle);
  EXPECT_FLOAT_EQ(world().GetTime().TimeScale(), 1);
}

// The cases differ in the second argument: with "Gameplay" the time scale is 0 while the dialog
// shows, without it the scale stays 1. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Library, EnemyInfoPauseTest,
                         ::testing::Values(PauseCase{"FromTheBattle", {"05", "Gameplay"}, 0},
                                           PauseCase{"FromTheLibrary", {"05"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
