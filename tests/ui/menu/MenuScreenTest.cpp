// The menu scene's top bar (currencies, energy and its countdown), its panel switching behind the
// door curtain, the back button, the level buttons' energy test, and the title screen's buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/MoveObject.h"
#include "core/AudioController.h"
#include "data/LevelDataController.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Label.h"
#include "progress/FreeRewardController.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "services/ads/QfData.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/UIController.h"
#include "ui/dialogs/FillEnergyDialog.h"
#include "ui/menu/UIControllerFirstMenu.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh::test {
namespace {

// The entity must carry a Label; there is no null check.
std::string TextOf(Entity& e) { return e.GetComponent<Label>()->Text(); }

struct CountdownCase {
  int seconds;
  const char* text;
};

class CountdownTest : public MenuTest, public ::testing::WithParamInterface<CountdownCase> {};

// The format is checked on its own first and then through the label, so a failure tells whether
// the text or the top bar is wrong.
TEST_P(CountdownTest, ShowsMinutesAndSecondsWhileEnergyRefills) {
  EXPECT_EQ(UIControllerMenu::FormatCountdown(GetParam().seconds), GetParam().text);
  EnterMenu();
  // Energy must be below the maximum of 5, or the countdown and the plus button would be hidden.
  stats().SetEnergy(2);
  stats().timeRemainingCountdownEnergy = GetParam().seconds;
  // One frame is enough to refresh the label and too short for a whole second to run off the
  // countdown.
  game.Step();
  EXPECT_EQ(TextOf(Named("EnergyLabel")), "2/5");
  ASSERT_TRUE(Named("TimeCountdownEnergy").ActiveSelf());
  EXPECT_EQ(TextOf(Named("TimeCountdownEnergy")), GetParam().text);
  EXPECT_TRUE(Named("PlusEnergyButton").ActiveSelf());
}

// Both parts are padded to two digits: 305 is 5 * 60 + 5 and gives "05:05", while 9 has no full
// minute and gives "00:09". 725 checks that minutes above ten keep both digits.
INSTANTIATE_TEST_SUITE_P(Menu, CountdownTest,
                         ::testing::Values(CountdownCase{305, "05:05"}, CountdownCase{60, "01:00"},
                                           CountdownCase{600, "10:00"}, CountdownCase{9, "00:09"},
                                           CountdownCase{725, "12:05"}));

TEST_F(MenuTest, TopBarShowsTheCurrenciesAndHidesTheCountdownAtFullEnergy) {
  EnterMenu();
  stats().SetStar(1234);
  stats().SetGem(56);
  stats().SetEnergy(stats().MaxEnergy());
  game.Step();
  EXPECT_EQ(TextOf(Named("StarLabel")), "1234");
  EXPECT_EQ(TextOf(Named("GemLabel")), "56");
  EXPECT_EQ(TextOf(Named("EnergyLabel")), "5/5");
  EXPECT_FALSE(Named("TimeCountdownEnergy").ActiveSelf());
  EXPECT_FALSE(Named("PlusEnergyButton").ActiveSelf());
}

TEST_F(MenuTest, LevelButtonWithEnergyEntersTheBattle) {
  // Four levels won leave buttons 1 to 5 showing, so level 3 is one being played again.
  EnterMenu(4);
  stats().SetEnergy(3);
  game.Tap(LevelButtonOf(3));
  EXPECT_EQ(Master::LevelData->currentLevel, 3);
  // A tenth of a second is about six frames, far less than the 1.5 seconds allowed where a curtain
  // has to close first.
  EXPECT_TRUE(RunUntil([&] { return world().Scenes().CurrentScene() == "Play"; }, 0.1)) << "no curtain before a level";
}

TEST_F(MenuTest, LevelButtonWithoutEnergyOffersTheEnergyDialogForThatLevel) {
  EnterMenu(4);
  stats().SetEnergy(0);
  LogCapture log;
  // Level 5 is the next one after the four won, so its button shows and takes the tap; only the
  // missing energy stops it.
  game.Tap(LevelButtonOf(5));
  game.RunFor(0.5);
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu");
  // The tapped level must not be recorded as the current one before the battle is really entered,
  // so this stays 1 and not 5.
  EXPECT_EQ(Master::LevelData->currentLevel, 1) << "the level was not entered";
  const auto& shown = UIController::Dialog::listDialogShowing();
  if (!shown.empty() && shown.back() && shown.back()->Name() == UIController::Dialog::ListDialogs::FillEnergyDialog) {
    const FillEnergyDialog* dialog = shown.back()->GetComponent<FillEnergyDialog>();
    ASSERT_NE(dialog, nullptr);
    // The dialog is handed the wanted action and its level as strings, so it knows which level the
    // tap was for.
    EXPECT_EQ(dialog->agruments, (std::vector<std::string>{"GoToLevel", "5"}));
  } else {
    // Without the dialog's template the request shows in the log only.
    EXPECT_TRUE(log.Contains("cannot show the dialog FillEnergyDialog"));
  }
}

struct PanelCase {
  const char* button;
  // Position in the screen's panels list. Home is 0 and the five cases cover 1 to 5, which is why
  // six panels are required below.
  int index;
  const char* title;
};

class PanelSwitchTest : public MenuTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelSwitchTest, TopBarButtonOpensItsPanelBehindTheCurtain) {
  const PanelCase& c = GetParam();
  EnterMenu();
  UIControllerMenu& screen = menu();
  ASSERT_EQ(screen.panels.size(), 6u);
  EXPECT_EQ(TextOf(Named("TitleUpperBar")), "Town Center");
  game.Tap(Named(c.button));
  // The switch has two stages: the tap sets currentPanel, and the panels themselves change later,
  // when the curtain has closed. Code that reads the index in between is ahead of what the player
  // sees.
  EXPECT_EQ(screen.currentPanel, c.index) << "the index changes at once";
  EXPECT_TRUE(screen.panels[0]->ActiveSelf()) << "the switch waits for the curtain to close";
  // Waiting for the new panel comes first, because the loop below checks that exactly one panel is
  // active and would fail during the closing.
  ASSERT_TRUE(RunUntil([&] { return screen.panels[static_cast<size_t>(c.index)]->ActiveSelf(); }, 1.5));
  for (size_t i = 0; i < screen.panels.size(); ++i)
    EXPECT_EQ(screen.panels[i]->ActiveSelf(), static_cast<int>(i) == c.index) << "panel " << i;
  EXPECT_EQ(TextOf(Named("TitleUpperBar")), c.title);

  // Back from any panel but home goes home.
  game.RunFor(1.0);
  // The second that ran before this tap gives the curtain time to open again after the first
  // switch.
  game.Tap(Named("BackButton"));
  ASSERT_TRUE(RunUntil([&] { return screen.panels[0]->ActiveSelf(); }, 1.5));
  EXPECT_EQ(screen.currentPanel, 0);
  EXPECT_EQ(TextOf(Named("TitleUpperBar")), "Town Center");
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(Menu, PanelSwitchTest,
                         ::testing::Values(PanelCase{"UnitButton", 1, "Units"}, PanelCase{"SkillButton", 2, "Skills"},
                                           PanelCase{"QuestButton", 3, "Quests"},
                                           PanelCase{"AchievementsButton", 4, "Medals"},
                                           PanelCase{"LibraryButton", 5, "Library"}),
                         [](const auto& info) { return std::string(info.param.button); });

// On home there is no panel to go back to, so the same button leaves the scene.
TEST_F(MenuTest, BackOnTheHomePanelLeavesForTheTitle) {
  EnterMenu();
  game.Tap(Named("BackButton"));
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu") << "the curtain closes first";
  EXPECT_TRUE(RunUntil([&] { return world().Scenes().CurrentScene() == "FirstMenu"; }, 1.5));
}

TEST_F(MenuTest, PhoneBackKeyActsAsTheBackButton) {
  EnterMenu();
  // The script line gives the time in seconds and then the key, so Escape comes 0.1 seconds in and
  // the wait has to cover that as well as the curtain.
  world().GetSystem<InputSystem>()->Replay(InputScript::Parse("0.1 key Escape\n"));
  EXPECT_TRUE(RunUntil([&] { return world().Scenes().CurrentScene() == "FirstMenu"; }, 2.0));
}

struct BackUnderDialogCase {
  const char* scene;
  const char* dialog;
};

class BackUnderDialogTest : public MenuTest, public ::testing::WithParamInterface<BackUnderDialogCase> {};

TEST_P(BackUnderDialogTest, PhoneBackKeyLeavesTheScreenBehindAShownDialogAlone) {
  const BackUnderDialogCase& c = GetParam();
  if (std::string(c.scene) == "Menu") {
    EnterMenu();
  } else {
    game.Start(c.scene);
  }
  // The dialog is requested straight from the UI controller, so the case does not depend on the
  // button or key that normally brings it up.
  Master::UI->ShowDialog(c.dialog, 0.4f, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop, true, false,
                         true);
  game.RunFor(0.5);
  // Two presses, because the first could leave the screen as it is and still make the second one
  // act.
  world().GetSystem<InputSystem>()->Replay(InputScript::Parse("0.1 key Escape\n0.3 key Escape\n"));
  // This is longer than the two seconds in which an uncovered back key changes the scene, so a
  // wrongly started change would have finished by now.
  game.RunFor(2.5);
  EXPECT_EQ(world().Scenes().CurrentScene(), c.scene);
  const auto& shown = UIController::Dialog::listDialogShowing();
  ASSERT_EQ(shown.size(), 1u) << "no second dialog over the first";
  ASSERT_TRUE(shown.front());
  EXPECT_EQ(shown.front()->Name(), c.dialog);
  // The title scene has no menu controller and the handle gives null there, so the panel is
  // checked only in the menu.
  if (UIControllerMenu* screen = Master::UIMenu.Get()) {
    EXPECT_EQ(screen->currentPanel, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, BackUnderDialogTest,
                         ::testing::Values(BackUnderDialogCase{"FirstMenu", "ExitGameDialog"},
                                           BackUnderDialogCase{"Menu", "FillEnergyDialog"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MenuTest, MenuOpensThePanelAskedForOnceThenHome) {
  game.Start("FirstMenu");
  // The request is set before the scene loads, since the menu takes it up as it opens. It is then
  // put back to 0, so the next visit starts on home.
  Master::defaultPanelMenu = 3;
  world().Scenes().LoadScene("Menu");
  game.Step(2);
  EXPECT_EQ(menu().currentPanel, 3);
  EXPECT_TRUE(menu().panels[3]->ActiveSelf());
  EXPECT_FALSE(menu().panels[0]->ActiveSelf());
  EXPECT_EQ(TextOf(Named("TitleUpperBar")), "Quests");
  EXPECT_EQ(Master::defaultPanelMenu, 0);
}

struct AudioCase {
  const char* scene;
  const char* button;
};

class AudioSwitchTest : public MenuTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioSwitchTest, SwitchTogglesItsChannelAndItsCross) {
  const AudioCase& c = GetParam();
  if (std::string(c.scene) == "Menu") {
    EnterMenu();
  } else {
    game.Start(c.scene);
  }
  AudioController& audio = *Master::Audio;
  const bool sound = std::string(c.button) == "Sound";
  // These are lambdas, not stored values, so each call reads the switches afresh after a tap. The
  // pair lets one test body serve both channels: what is "on" for Sound is "otherOn" for Music.
  auto on = [&] { return sound ? audio.isSoundOn : audio.isBackgroundMusicOn; };
  auto otherOn = [&] { return sound ? audio.isBackgroundMusicOn : audio.isSoundOn; };
  Entity& button = Named(c.button);
  ASSERT_TRUE(on());
  // The cross means the channel is off, so it is always the opposite of the switch.
  EXPECT_FALSE(button.FindChild("X")->ActiveSelf());
  game.Tap(button);
  EXPECT_FALSE(on());
  EXPECT_TRUE(otherOn()) << "the other channel stays";
  EXPECT_TRUE(button.FindChild("X")->ActiveSelf());
  game.Tap(button);
  EXPECT_TRUE(on());
  EXPECT_FALSE(button.FindChild("X")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Menu, AudioSwitchTest,
                         ::testing::Values(AudioCase{"FirstMenu", "Sound"}, AudioCase{"FirstMenu", "Music"},
                                           AudioCase{"Menu", "Sound"}, AudioCase{"Menu", "Music"}),
                         [](const auto& info) { return std::string(info.param.scene) + info.param.button; });

TEST_F(MenuTest, CrossesShowTheStoredSwitchesWhenTheScreenOpens) {
  game.Start("FirstMenu");
  // The music is switched off on the title and no button of the menu is tapped, so the cross can
  // only come from the state read as the menu opens.
  Master::Audio->TurnOffBackgroundMusic();
  world().Scenes().LoadScene("Menu");
  game.Step(2);
  EXPECT_TRUE(Named("Music").FindChild("X")->ActiveSelf());
  EXPECT_FALSE(Named("Sound").FindChild("X")->ActiveSelf());
}

TEST_F(MenuTest, TitlePlayEntersTheMenuBehindTheCurtain) {
  game.Start("FirstMenu");
  game.Tap(Named("Button_Play"));
  // The tap only starts the curtain; the title stays the current scene until it has closed.
  EXPECT_EQ(world().Scenes().CurrentScene(), "FirstMenu");
  EXPECT_TRUE(RunUntil([&] { return world().Scenes().CurrentScene() == "Menu"; }, 1.5));
}

// The exit question asked while the curtain to the menu closes goes with the title: the menu does
// not inherit it as a hidden dialog that swallows every back key.
TEST_F(MenuTest, AnExitQuestionAskedBehindTheClosingCurtainStaysWithTheTitle) {
  game.Start("FirstMenu");
  game.Tap(Named("Button_Play"));
  game.RunFor(0.2);
  // Escape lands about 0.25 seconds after the tap on Play, while the curtain is still closing and
  // the title still answers the key.
  world().GetSystem<InputSystem>()->Replay(InputScript::Parse("0.05 key Escape\n"));
  game.RunFor(0.1);
  ASSERT_FALSE(UIController::Dialog::listDialogShowing().empty()) << "the title asked its question";
  ASSERT_TRUE(RunUntil([&] { return world().Scenes().CurrentScene() == "Menu"; }, 2));
  // The menu gets time to open fully, so neither the curtain nor a late dialog can hide the result
  // of the checks that follow.
  game.RunFor(1.5);
  // The list itself may keep entries. What counts is that no handle in it still leads to a living
  // entity, since a handle turns false once its entity is gone.
  EXPECT_TRUE(std::none_of(UIController::Dialog::listDialogShowing().begin(), UIController::Dialog::listDialogShowing().end(),
                           [](const Handle<Entity>& d) { return static_cast<bool>(d); }))
      << "a dialog of the title outlived it";
  // The same key is now pressed in the menu, where a forgotten dialog would hold it back and the
  // title would never come.
  world().GetSystem<InputSystem>()->Replay(InputScript::Parse("0.05 key Escape\n"));
  EXPECT_TRUE(RunUntil([&] { return world().Scenes().CurrentScene() == "FirstMenu"; }, 2.5))
      << "the back key in the menu does nothing";
}

TEST_F(MenuTest, TitleMoreGamesOpensTheStorePageOfThePromotedGame) {
  game.Start("FirstMenu");
  LogCapture log;
  game.Tap(Named("Button_More"));
  // The expected link is built with the same StorePage call, so this checks that the tap opens it;
  // the form of the link is checked in the next test.
  EXPECT_TRUE(log.Contains("opening link " + LinkOpener::StorePage(world(), QfData::MenuAdUrl)));
  EXPECT_EQ(world().Scenes().CurrentScene(), "FirstMenu");
}

TEST_F(MenuTest, TitleMoreGamesKeepsARemotePackageIdInsideTheStoreLink) {
  game.Start("FirstMenu");
  // The promoted package id comes from the remote title data.
  QfData::MenuAdUrl = "com.example.tower&id=other/../#top";
  // The record of opened links is shared between tests, so it is emptied to make sure the last
  // entry comes from this tap.
  LinkOpener::ClearOpened();
  game.Tap(Named("Button_More"));
  ASSERT_FALSE(LinkOpener::Opened().empty());
  // The characters with a meaning in a link are escaped: & becomes %26, = becomes %3D, / becomes
  // %2F and # becomes %23. Letters and dots stay, so the whole id remains one value behind the
  // store address.
  EXPECT_EQ(LinkOpener::Opened().back(),
            world().GetSettings().Get("linkStorePage", "") + "com.example.tower%26id%3Dother%2F..%2F%23top");
  // MenuAdUrl is static and outlives this test's game, so the odd id must not stay for the tests
  // that run later.
  QfData::MenuAdUrl = "false";
}

// The in-battle upgrade tutorial, still running when the player leaves the battle, ends as the menu
// begins: its overlay is kept across scenes and would stay over the map.
TEST_F(MenuTest, AnUpgradeTutorialLeftOverFromTheBattleEndsWhenTheMenuBegins) {
  game.Start("FirstMenu");
  // The tutorial has to be really running here, or the last check would pass without proving
  // anything. The scenes are loaded by hand because EnterMenu marks a range of tutorials as done.
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::UpgradeUnitInGameplay, {0.3f, 0.1f}));
  world().Scenes().LoadScene("Menu");
  game.Step(2);
  ASSERT_EQ(world().Scenes().CurrentScene(), "Menu");
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial());
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

class FreeRewardEntryTest : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreeRewardEntryTest, ShowsFromTheFreeRewardLevelOnAndOpensItsDialog) {
  const int lastLevel = GetParam();
  EnterMenu(lastLevel);
  // The limit is read from the controller, so the two values, 2 and 3, are judged by whatever
  // level it holds.
  const bool shown = lastLevel >= FreeRewardController::levelCanGetFreeReward;
  EXPECT_EQ(Named("FreeReward").ActiveSelf(), shown);
  // Below the limit there is nothing to tap, so the hidden entry ends the test.
  if (!shown) return;
  auto* caption = Named("FreeRewardTitle").GetComponent<MoveObject>();
  ASSERT_NE(caption, nullptr);
  // Whether a gift waits is not forced here; the caption must move or rest to match the
  // controller's answer.
  EXPECT_EQ(caption->Enabled(), FreeRewardController::IsCanGetFreeReward()) << "the caption moves while a gift waits";
  LogCapture log;
  game.Tap(Named("FreeReward"));
  game.RunFor(0.6);
  const auto& shownDialogs = UIController::Dialog::listDialogShowing();
  const bool opened = !shownDialogs.empty() && shownDialogs.back()->Name() == "FreeRewardDialog";
  // Either the dialog is open or the log names it as impossible to show; both prove that the tap
  // asked for the right dialog.
  EXPECT_TRUE(opened || log.Contains("cannot show the dialog FreeRewardDialog"));
}

INSTANTIATE_TEST_SUITE_P(Menu, FreeRewardEntryTest, ::testing::Values(2, 3));

}  // namespace
}  // namespace lh::test
