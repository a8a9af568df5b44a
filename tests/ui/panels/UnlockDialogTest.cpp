// The notices of new units and skills: the card of the first new id, the unlock sound instead of
// the dialog sound, the close button running the action given by the result sequence, and the
// notice as the unit and skill data open it after a first win.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/Master.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/UIController.h"
#include "ui/panels/NewSkillUnlockDialog.h"
#include "ui/panels/NewUnitUnlockDialog.h"

namespace lh::test {
namespace {

using Dialog = UIController::Dialog;

struct NoticeCase {
  const char* dialog;
  // New ids, each followed by a dash, so "03-05-" names two of them.
  const char* argument;
  const char* card;  ///< picture shown
  const char* name;  ///< the unit's name shown under its card; null: none
};
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.dialog << " " << c.argument; }

class UnlockNoticeTest : public PanelTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(UnlockNoticeTest, ShowsTheFirstNewCardAndItsCloseButtonLetsTheSequenceGoOn) {
  const NoticeCase& c = GetParam();
  // A count and not a flag, so that an action run twice fails as well.
  int closed = 0;
  ui().ShowDialog(c.dialog, 0.3f, {c.argument}, nullptr, [&] { ++closed; }, DialogController::ShowDialogType::FromTop,
                  true, false, true);
  // Fatal, because calling back() on an empty list is undefined.
  ASSERT_EQ(Dialog::listDialogShowing().size(), 1u);
  Entity& dialog = *Dialog::listDialogShowing().back();
  EXPECT_EQ(dialog.Name(), c.dialog);
  game.Step(2);
  const std::vector<std::string> heard = Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "snd_unlockUnit"), heard.end());
  // DialogController::Start plays this sound unless `isAutoPlaySound` is off, so a notice has to
  // switch it off before its Start.
  EXPECT_EQ(std::find(heard.begin(), heard.end(), "snd_showHideDialog"), heard.end()) << "no dialog sound on opening";

  game.RunFor(0.3);
  // Compared as a std::string, since comparing two `const char*` would compare addresses and not
  // the text.
  const char* part = std::string(c.dialog) == "NewUnitUnlockDialog" ? "Unit" : "Skill";
  EXPECT_EQ(SpriteOf(dialog, part), c.card);
  EXPECT_NE(Part(dialog, part).GetComponent<PictureWidget>()->GetSprite(), nullptr) << "the card picture exists";
  if (c.name) {
    EXPECT_EQ(Part(dialog, "UnitName").GetComponent<Label>()->Text(), c.name) << "the notice does not name the unit";
  }

  // The handle turns null once the entity is destroyed. The `dialog` reference must not be used
  // after the close, so the handle is what proves that the notice is gone.
  Handle<Entity> handle(&dialog);
  game.Tap(Part(dialog, "CloseButton"));
  // The base dialog closes in 0.4 s, so half a second covers the animation and the action after
  // it.
  game.RunFor(0.5);
  EXPECT_FALSE(handle);
  EXPECT_EQ(closed, 1);
}

// The "03-01-" case tells the first id from the lowest one: the card must be that of skill 03.
INSTANTIATE_TEST_SUITE_P(
    UnlockDialogs, UnlockNoticeTest,
    ::testing::Values(NoticeCase{"NewUnitUnlockDialog", "03-", "Textures/Characters/Units/Unit_03/Card", "Scatter"},
                      NoticeCase{"NewUnitUnlockDialog", "03-05-", "Textures/Characters/Units/Unit_03/Card", "Scatter"},
                      NoticeCase{"NewSkillUnlockDialog", "02-", "Textures/Skills/Skill_02/Skill_02_Card", nullptr},
                      NoticeCase{"NewSkillUnlockDialog", "03-01-", "Textures/Skills/Skill_03/Skill_03_Card", nullptr}));

struct FirstWinCase {
  int lastLevel;       ///< after the win
  const char* dialog;  ///< the notice that opens
  const char* part;
  const char* card;
};
void PrintTo(const FirstWinCase& c, std::ostream* out) { *out << "lastLevel " << c.lastLevel; }

class FirstWinNoticeTest : public PanelTest, public ::testing::WithParamInterface<FirstWinCase> {};

TEST_P(FirstWinNoticeTest, TheDataOpensTheNoticeOfWhatTheNextLevelUnlocksAndTheSequenceGoesOn) {
  const FirstWinCase& c = GetParam();
  SetLastLevel(c.lastLevel);
  bool done = false;
  // The same nesting as after a real win: the skill check is the action that follows the unit
  // check. A check with nothing to announce must run its action itself, or the sequence would stop
  // there.
  NewUnitUnlockDialog::CheckUnitUnlock(*Master::UnitData, [&] {
    NewSkillUnlockDialog::CheckSkillUnlock(*Master::SkillData, [&] { done = true; });
  });
  ASSERT_EQ(Dialog::listDialogShowing().size(), 1u);
  Entity& notice = *Dialog::listDialogShowing().back();
  EXPECT_EQ(notice.Name(), c.dialog);
  EXPECT_EQ(SpriteOf(notice, c.part), c.card);
  game.RunFor(0.4);
  // While the notice is open the sequence has to wait; it goes on only after the close.
  EXPECT_FALSE(done);
  game.Tap(Part(notice, "CloseButton"));
  game.RunFor(0.5);
  EXPECT_TRUE(done) << "nothing else unlocks at that level";
  EXPECT_TRUE(Dialog::listDialogShowing().empty());
}

// At level 2 the unit notice opens and the skill check after it finds nothing. At level 3 the unit
// check finds nothing and passes straight on to the skill notice.
INSTANTIATE_TEST_SUITE_P(
    UnlockDialogs, FirstWinNoticeTest,
    ::testing::Values(FirstWinCase{2, "NewUnitUnlockDialog", "Unit", "Textures/Characters/Units/Unit_02/Card"},
                      FirstWinCase{3, "NewSkillUnlockDialog", "Skill", "Textures/Skills/Skill_01/Skill_01_Card"}));

}  // namespace
}  // namespace lh::test
