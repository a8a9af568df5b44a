/*
 * Checks what each answer to the rating dialog does to the stored flag, the star popup and the
 * code waiting behind the dialog. A test opens the dialog through ShowIfDue, taps a button and
 * runs the game for a second so that it can close. The callback passed to ShowIfDue counts in
 * afterClose, which shows that the flow continued exactly once.
 */
#include <gtest/gtest.h>

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/audio/AudioSource.h"
#include "progress/StatsController.h"
#include "ui/dialogs/RatingDialog.h"
#include "tests/services/rating/RatingFixture.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

class RatingDialogTest : public RatingTest {
 protected:
  /// Opens the dialog through the rating cadence (a fresh install has completed 0 levels, a
  /// multiple of every cadence) and waits for its animation.
  Entity* Open() {
    RatingDialog::ShowIfDue([this] { ++afterClose; });
    game.RunFor(0.6);
    return Dialog();
  }
  // Skips empty entries in the list of showing dialogs and returns null when no rating dialog is
  // among them, which the tests use to prove that it closed.
  Entity* Dialog() const {
    for (const auto& d : UIController::Dialog::listDialogShowing()) {
      if (d && d->GetComponent<RatingDialog>()) return d.Get();
    }
    return nullptr;
  }
  // Sees effects that are still playing, so it has to be asked soon after the sound starts.
  bool Heard(const char* clip) const {
    for (const auto& playing : Master::Audio->audioSource_OneShot->PlayingEffects()) {
      if (playing.clip && playing.clip->name == clip) return true;
    }
    return false;
  }

  int afterClose = 0;
};

TEST_F(RatingDialogTest, YesStopsTheCadenceShowsTheStarPageAndContinues) {
  // Left on beforehand, so that the later check shows the Yes button switching this page off.
  Page("ReviewPage")->SetActive(true);
  Entity* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Heard("snd_specialDialog"));
  EXPECT_FALSE(Heard("snd_showHideDialog"));
  game.Tap(*Master::GetChildByName(dialog, "YesButton"));
  EXPECT_TRUE(Master::Stats->isClickedRating);
  EXPECT_EQ(game.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain().GetInt("isClickedRating", 0), 1);
  EXPECT_TRUE(Popup()->ActiveSelf());
  EXPECT_TRUE(Page("RatePage")->ActiveSelf());
  EXPECT_FALSE(Page("ReviewPage")->ActiveSelf());
  game.RunFor(1);
  EXPECT_EQ(afterClose, 1);
  EXPECT_EQ(Dialog(), nullptr);
  // Never again: the cadence goes straight on.
  RatingDialog::ShowIfDue([this] { ++afterClose; });
  // Checked before another frame runs: when no dialog is due, the callback is called within
  // ShowIfDue itself.
  EXPECT_EQ(afterClose, 2);
  game.RunFor(0.6);
  EXPECT_EQ(Dialog(), nullptr);
  // The title screen can still open the popup itself.
  Popup()->SetActive(false);
  rate->ShowStarPage();
  EXPECT_TRUE(Popup()->ActiveSelf());
}

TEST_F(RatingDialogTest, OnIosYesOpensTheStorePageInsteadOfThePopup) {
  Master::instance->platform = Master::Platform::iOS;
  LogCapture log;
  Entity* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  game.Tap(*Master::GetChildByName(dialog, "YesButton"));
  EXPECT_TRUE(log.Contains("opening link " + Master::instance->linkAppStore));
  EXPECT_FALSE(Popup()->ActiveSelf());
  EXPECT_TRUE(Master::Stats->isClickedRating);
  game.RunFor(1);
  EXPECT_EQ(afterClose, 1);
}

TEST_F(RatingDialogTest, TheOtherButtonOnlyCloses) {
  Entity* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  game.Tap(*Master::GetChildByName(dialog, "NoButton"));
  game.RunFor(1);
  EXPECT_EQ(afterClose, 1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(Master::Stats->isClickedRating);
  // Stricter than reading the value: nothing may have been written at all, not even a 0.
  EXPECT_FALSE(game.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain().HasKey("isClickedRating"));
  EXPECT_FALSE(Popup()->ActiveSelf());
}

}  // namespace
}  // namespace lh::test
