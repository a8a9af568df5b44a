// The dialog stack: opening and closing animations on real time, depths of stacked dialogs, close
// callbacks, the sound a dialog makes, and names that have no dialog.

#include <gtest/gtest.h>

#include <ostream>

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "tests/ui/UiScreenFixture.h"

namespace lh::test {
namespace {

using ShowType = DialogController::ShowDialogType;
using Dialog = UIController::Dialog;

// A dialog's fade is the alpha of its own panel, from 0 (unseen) to 1.
float AlphaOf(Entity& dialog) { return dialog.GetComponent<Panel>()->alpha; }
int DepthOf(const Handle<Entity>& dialog) { return dialog->GetComponent<Panel>()->depth; }

// Follows one dialog through its life. Opening and closing are each looked at on the way, where
// position and alpha lie between their ends, and again after the 0.4 s are over.
TEST_F(UiScreenTest, ADialogSlidesInFadingWhilePausedAndItsButtonSendsItAwayForGood) {
  // At scale 0 game time stands still, so an animation on scaled time would never leave the top
  // marker.
  world().GetTime().SetTimeScale(0);  // the pause dialog opens over a stopped game
  int shown = 0, closed = 0;
  Entity& dialog = Show(0.4f, ShowType::FromTop, [&] { ++shown; }, [&] { ++closed; });
  // The handle turns false once the entity is destroyed, which lets the test ask about the dialog
  // when the reference may no longer be used.
  Handle<Entity> handle(&dialog);
  EXPECT_TRUE(Dialog::root->ActiveSelf());
  EXPECT_TRUE(Dialog::blockTouch->ActiveSelf());
  EXPECT_TRUE(Dialog::blackPanel->ActiveSelf());
  EXPECT_EQ(dialog.Position(), Marker("Pos_Top"));
  EXPECT_EQ(AlphaOf(dialog), 0);
  EXPECT_EQ(dialog.Layer(), Dialog::root->Layer()) << "drawn by the dialog camera";

  game.RunFor(0.2);
  EXPECT_GT(dialog.Position().y, Marker("Pos_Center").y);
  EXPECT_LT(dialog.Position().y, Marker("Pos_Top").y);
  EXPECT_GT(AlphaOf(dialog), 0);
  EXPECT_LT(AlphaOf(dialog), 1);
  // The opening callback belongs to the end of the animation, not to its start.
  EXPECT_EQ(shown, 0);

  game.RunFor(0.3);
  EXPECT_EQ(dialog.Position(), Marker("Pos_Center"));
  EXPECT_EQ(AlphaOf(dialog), 1);
  EXPECT_EQ(shown, 1);

  TapAtWorld(Master::GetChildByName(&dialog, "CloseButton")->Position());
  game.RunFor(0.2);
  // Checked first because the next lines read the dialog through its plain reference.
  ASSERT_TRUE(handle);
  EXPECT_GT(dialog.Position().y, 0) << "on its way to the top";
  EXPECT_LT(AlphaOf(dialog), 1);
  EXPECT_EQ(closed, 0);

  game.RunFor(0.3);
  EXPECT_FALSE(handle) << "a closed dialog is destroyed";
  EXPECT_EQ(closed, 1) << "the callback given at opening";
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(Dialog::root->ActiveSelf());
  EXPECT_FALSE(Dialog::blockTouch->ActiveSelf());
  EXPECT_FALSE(Dialog::blackPanel->ActiveSelf());
  // Closing must not run the opening callback a second time.
  EXPECT_EQ(shown, 1);
}

struct EntryCase {
  const char* name;
  // A plain number rather than the enum, so that a case can also pass a value with no marker of
  // its own, such as 7.
  int type;
  const char* startMarker;  ///< where it starts, or null for where its template puts it
};
// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class DialogEntryTest : public UiScreenTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DialogEntryTest, StartsAtTheMarkerOfItsTypeAndEndsInTheCentre) {
  const auto& c = GetParam();
  Entity& dialog = Show(0.3f, static_cast<ShowType>(c.type));
  const Vec2 start = c.startMarker ? Marker(c.startMarker) : Vec2{0, 0};
  EXPECT_EQ(dialog.Position(), start);
  // Six frames are 0.1 s, a third of the 0.3 s opening.
  game.Step(6);
  // Decided by place and not by type: a dialog that starts at the centre marker has no way to go,
  // whatever type opened it.
  if (start == Marker("Pos_Center")) {
    EXPECT_EQ(dialog.Position(), start) << "a centred dialog only fades";
  } else {
    EXPECT_NE(dialog.Position(), start) << "on its way";
  }
  game.RunFor(0.3);
  EXPECT_EQ(dialog.Position(), Marker("Pos_Center"));
  EXPECT_EQ(AlphaOf(dialog), 1);
}

INSTANTIATE_TEST_SUITE_P(DialogStack, DialogEntryTest,
                         ::testing::Values(EntryCase{"from_left", 0, "Pos_Left"}, EntryCase{"from_top", 1, "Pos_Top"},
                                           EntryCase{"from_bottom", 3, "Pos_Bottom"},
                                           EntryCase{"centre", 4, "Pos_Center"}, EntryCase{"unknown_type", 7, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
  const char* name;
  int opened;
  bool closeTop;
  // For three dialogs {48, 47, 60} means that the oldest went to 48, the second to 47, and the
  // newest keeps 60.
  std::vector<int> depths;  ///< of the listed dialogs, oldest first, after the opening (and closing)
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class DialogDepthTest : public UiScreenTest, public ::testing::WithParamInterface<DepthCase> {};

// Only covered dialogs are moved down. When the top one of {48, 47, 60} closes, the middle one
// goes from 47 to 100 and the oldest stays at 48, which gives {48, 100}.
TEST_P(DialogDepthTest, StackedDialogsStepDownFrom48AndTheUncoveredOneRisesTo100) {
  const auto& c = GetParam();
  for (int i = 0; i < c.opened; ++i) {
    Show(0.3f);
    // Lets each 0.3 s opening finish before the next dialog covers it.
    game.RunFor(0.4);
  }
  if (c.closeTop) {
    Dialog::listDialogShowing().back()->GetComponent<DialogController>()->Close(nullptr);
    game.RunFor(0.5);
  }
  std::vector<int> depths;
  for (const auto& d : Dialog::listDialogShowing()) depths.push_back(DepthOf(d));
  EXPECT_EQ(depths, c.depths);
  // Each case leaves at least one dialog listed, so the root has to stay shown.
  EXPECT_TRUE(Dialog::root->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(DialogStack, DialogDepthTest,
                         ::testing::Values(DepthCase{"one_keeps_its_own", 1, false, {60}},
                                           DepthCase{"two", 2, false, {48, 60}},
                                           DepthCase{"two_then_the_top_closes", 2, true, {100}},
                                           DepthCase{"three", 3, false, {48, 47, 60}},
                                           DepthCase{"three_then_the_top_closes", 3, true, {48, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  bool giveOne;
  int stored;  ///< runs of the callback given at opening
  int given;   ///< runs of the one given to Close
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseCallbackTest : public UiScreenTest, public ::testing::WithParamInterface<CloseCase> {};

// An action given to Close replaces the stored callback instead of running beside it, so exactly
// one of the two counters ends at 1.
TEST_P(CloseCallbackTest, CloseRunsTheGivenActionOrElseTheStoredOneWhileTheDialogIsStillListed) {
  const auto& c = GetParam();
  int stored = 0, given = 0;
  bool listedDuring = false;
  Entity& dialog = Show(0.3f, ShowType::FromTop, nullptr, [&] { ++stored; });
  Handle<Entity> handle(&dialog);
  // Run from inside the close callback, this notes whether the dialog is still alive and still the
  // last one listed at that moment.
  auto seeIt = [&] {
    listedDuring = handle && !Listed().empty() && Dialog::listDialogShowing().back() == handle;
  };
  game.RunFor(0.4);
  auto* controller = dialog.GetComponent<DialogController>();
  if (c.giveOne) {
    controller->Close([&] {
      ++given;
      seeIt();
    });
  } else {
    // The stored callback is wrapped, not replaced: keep holds a copy of the original, so its
    // counter still rises before the look at the list.
    controller->onCloseComplete = [&, keep = controller->onCloseComplete] {
      keep();
      seeIt();
    };
    controller->Close(nullptr);
  }
  game.RunFor(0.6);
  EXPECT_EQ(stored, c.stored);
  EXPECT_EQ(given, c.given);
  EXPECT_TRUE(listedDuring);
  EXPECT_FALSE(handle);
}

INSTANTIATE_TEST_SUITE_P(DialogStack, CloseCallbackTest,
                         ::testing::Values(CloseCase{"none_given_runs_the_stored", false, 1, 0},
                                           CloseCase{"given_runs_only_it", true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScreenTest, ADialogOpenedFromACloseCallbackStacksAboveTheClosingOne) {
  Entity& first = Show(0.3f);
  Handle<Entity> firstHandle(&first);
  game.RunFor(0.4);
  // The callback runs while the first dialog is still listed, so for a moment both are on the
  // stack. Removing the first must then leave the second in place.
  first.GetComponent<DialogController>()->Close([&] { Show(0.3f); });
  game.RunFor(0.5);
  EXPECT_FALSE(firstHandle);
  ASSERT_EQ(Listed().size(), 1u);
  // The new dialog was on top from the start and keeps 60; 100 would mean that it had been treated
  // as an uncovered one.
  EXPECT_EQ(DepthOf(Dialog::listDialogShowing().front()), 60);
  EXPECT_TRUE(Dialog::root->ActiveSelf()) << "the follow-up keeps the stack shown";
  EXPECT_TRUE(Dialog::blackPanel->ActiveSelf());
}

class MissingDialogTest : public UiScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingDialogTest, ANameWithoutADialogTemplateIsReportedAndShowsNothing) {
  // Drops what was logged during start-up, so that only the failed opening can satisfy the checks
  // below.
  warnings.clear();
  ui().ShowDialog(GetParam(), 0.3f, {}, nullptr, nullptr, ShowType::FromTop, true, false, true);
  game.RunFor(0.5);
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(Dialog::root->ActiveSelf());
  ASSERT_FALSE(warnings.empty());
  // The warning has to contain the name asked for, which tells a maintainer which call was wrong.
  EXPECT_NE(warnings.back().find(GetParam()), std::string::npos) << warnings.back();
}

INSTANTIATE_TEST_SUITE_P(DialogStack, MissingDialogTest, ::testing::Values("NoSuchDialog", "Dialog Root"));

TEST_F(UiScreenTest, OnAFreshInstallADialogIsHeardWhenItOpens) {
  auto* audio = Master::Audio.Get();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->isSoundOn) << "no stored switch counts as on";
  Show(0.3f);
  game.Step(2);
  auto* output = audio->audioSource_OneShot.Get();
  ASSERT_NE(output, nullptr);
  EXPECT_FALSE(output->mute);
  bool heard = false;
  // Other effects may be playing too, so the list is searched for the clip at scale 0.3, compared
  // with a small tolerance because it is a float.
  for (const auto& playing : output->PlayingEffects()) {
    if (playing.clip && playing.clip->name == "snd_showHideDialog" && std::abs(playing.scale - 0.3f) < 1e-6f) heard = true;
  }
  EXPECT_TRUE(heard);
}

TEST_F(UiScreenTest, TheDialogRootOutlivesTheSceneAndTheNextScreenHidesItAndTakesTheRegistry) {
  // The bare address is kept to show later that the very same root survived, not a new one built
  // for the next scene.
  Entity* root = Dialog::root.Get();
  Handle<UIController> title(Master::UI.Get());
  Show(0.1f);
  // The 0.1 s opening is over by then, so the scene changes under a dialog that is fully open.
  game.RunFor(0.2);
  world().Scenes().LoadScene("Menu");
  game.Step(2);
  EXPECT_EQ(Dialog::root.Get(), root);
  EXPECT_FALSE(root->ActiveSelf()) << "a new screen controller hides the stack";
  EXPECT_FALSE(title) << "the title screen's controller went with its scene";
  ASSERT_TRUE(Master::UI) << "the menu's controller took the empty slot";
  // Just one controller may be left: the menu's, with none lingering from the title screen.
  EXPECT_EQ(world().FindComponents<UIController>().size(), 1u);
}

}  // namespace
}  // namespace lh::test
