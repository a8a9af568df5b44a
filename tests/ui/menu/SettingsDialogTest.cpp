// The settings dialog as a player uses it from the map's gear: every choice is stored at once and
// read back by the next start, the sliders set the group volumes that the sound switches keep, the
// back key closes it, and a stored value that is no setting reads as the default.

#include <gtest/gtest.h>

#include <string>

#include "core/AudioController.h"
#include "core/PlayerOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/dialogs/ExitGameDialog.h"
#include "ui/menu/UIControllerMenu.h"
#include "ui/options/KeyHelp.h"
#include "ui/options/SettingsDialog.h"

namespace lh::test {
namespace {

// Drives the settings dialog with simulated taps and key events, then compares what is on screen
// with the PlayerOptions getters, the running AudioController or a fresh Preferences object on the
// data directory. Open has to run before InDialog, because InDialog goes through the pointer
// Dialog returns, which is null until the gear has done its work. An ASSERT inside Open leaves
// Open alone, so the tests that call it check HasFatalFailure before going on. The stored-value
// tests at the end need no menu and start a bare HeadlessGame of their own.
class SettingsTest : public MenuTest {
 protected:
  /// Enters the map and opens the dialog by its gear.
  void Open() {
    EnterMenu();
    game.Tap(Named("SettingsButton"));
    // Polls up to the limit of 1 rather than checking right after the tap, since the dialog may
    // need some frames to appear.
    ASSERT_TRUE(RunUntil([this] { return Dialog() != nullptr; }, 1)) << "the gear opened nothing";
    game.RunFor(0.5);  // the dialog slides in
  }
  SettingsDialog* Dialog() {
    const auto dialogs = world().FindComponents<SettingsDialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  // Searches below the dialog, so an entity of the same name elsewhere in the menu is not picked
  // up. A missing part is recorded as a failure, and the wider search by Named then supplies the
  // reference that has to be returned.
  Entity& InDialog(const std::string& name) {
    Entity* e = Master::GetChildByName(&Dialog()->GetEntity(), name);
    EXPECT_NE(e, nullptr) << name;
    return e ? *e : Named(name);
  }
  // The button must have a child "Value" with a Label; neither is checked for null here.
  std::string ValueShown(const std::string& button) {
    return Master::GetChildByName(&InDialog(button), "Value")->GetComponent<Label>()->Text();
  }
  // Stamps the event with the current real time and steps two frames after replaying it, so
  // callers can check the outcome straight away.
  void Press(const char* name) {
    InputEvent key;
    key.time = world().GetTime().RealTimeSinceStartup();
    key.kind = InputEvent::Kind::Key;
    key.key = name;
    world().GetSystem<InputSystem>()->Replay({key});
    game.Step(2);
  }
  void Back() { Press("Escape"); }
};

// The parameter serves twice: as the preference key and as the name of the switch's button inside
// the dialog. The two have to stay equal.
class SwitchTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SwitchTest, ATapFlipsTheSwitchShowsItAndStoresIt) {
  Open();
  if (HasFatalFailure()) return;
  const char* key = GetParam();
  // The switch has to start off, or the tap would turn it off and the checks below would read the
  // wrong way round.
  EXPECT_FALSE(PlayerOptions::Switch(world(), key));
  EXPECT_EQ(ValueShown(key), "Off");
  game.Tap(InDialog(key));
  EXPECT_TRUE(PlayerOptions::Switch(world(), key));
  EXPECT_EQ(ValueShown(key), "On");
  // A new Preferences object reads the data directory here, so the 1 must have left the running
  // game's memory.
  EXPECT_EQ(Preferences(game.DataDir()).Plain().GetInt(key), 1) << "saved at once";
  game.Tap(InDialog(key));
  EXPECT_FALSE(PlayerOptions::Switch(world(), key));
}

// Another switch joins by adding its key, provided its button is named after the key and it is off
// in a new game.
INSTANTIATE_TEST_SUITE_P(Settings, SwitchTest,
                         ::testing::Values(PlayerOptions::kAutoCollectKey, PlayerOptions::kReducedMotionKey,
                                           PlayerOptions::kClearHighlightsKey));

TEST_F(SettingsTest, TheLanguageAndTextSizeRowsStoreTheChoiceAndLightIt) {
  Open();
  if (HasFatalFailure()) return;
  EXPECT_EQ(PlayerOptions::Language(world()), "") << "no choice yet: the system's locale decides";
  // The row buttons carry their value after the underscore: Language_de must store "de" and
  // TextScale_150 must read back as 150.
  game.Tap(InDialog("Language_de"));
  game.Tap(InDialog("TextScale_150"));
  EXPECT_EQ(world().GetSystem<PreferencesSystem>()->Prefs().Plain().GetString("Language"), "de");
  EXPECT_EQ(PlayerOptions::TextScale(world()), 150);
  auto sprite = [this](const char* name) { return InDialog(name).GetComponent<PictureWidget>()->sprite; };
  EXPECT_EQ(sprite("Language_de"), SettingsDialog::kChosenSprite);
  EXPECT_EQ(sprite("Language_en"), SettingsDialog::kOtherSprite);
  EXPECT_EQ(sprite("TextScale_150"), SettingsDialog::kChosenSprite);
  // Text scale reads 100 when nothing valid is stored, so this makes sure the former choice does
  // not stay lit beside the new one.
  EXPECT_EQ(sprite("TextScale_100"), SettingsDialog::kOtherSprite);
}

TEST_F(SettingsTest, TheMusicSliderSetsTheVolumeWhichTheSwitchBringsBack) {
  Open();
  if (HasFatalFailure()) return;
  AudioController& audio = *Master::Audio;
  game.Tap(InDialog("MusicSlider"));  // the middle of the bar
  EXPECT_NEAR(audio.musicVolume, 0.5f, 0.02f);
  const int stored = PlayerOptions::MusicVolume(world());
  // The option is a whole percentage while the controller holds a fraction, so 0.5 becomes about
  // 50 and the tolerance of 2 matches the 0.02 above.
  EXPECT_NEAR(stored, 50, 2);
  // Kept because the volume after unmuting is compared with it exactly, not with a rounded 0.5.
  const float playing = audio.audioSource_Background->volume;
  EXPECT_NEAR(playing, 0.5f, 0.02f);
  EXPECT_EQ(audio.soundVolume, 1) << "the other group keeps its volume";
  // The first toggle mutes the source and the second unmutes it, with a frame stepped after each
  // before the source is read.
  audio.ToggleBackgroundMusic();
  game.Step();
  EXPECT_TRUE(audio.audioSource_Background->mute);
  audio.ToggleBackgroundMusic();
  game.Step();
  EXPECT_FALSE(audio.audioSource_Background->mute);
  EXPECT_EQ(audio.audioSource_Background->volume, playing) << "back at the remembered volume";
  // Compared with the value read earlier, not with 50, since the tap may land a little off. Read
  // after both toggles, it also shows that the switch did not overwrite the stored volume.
  EXPECT_EQ(Preferences(game.DataDir()).Plain().GetInt(PlayerOptions::kMusicVolumeKey), stored) << "saved at once";
}

TEST_F(SettingsTest, TheBackKeyClosesTheDialogAndLeavesTheMap) {
  Open();
  if (HasFatalFailure()) return;
  // Remembered beforehand, because closing the dialog must keep the map's visibility as it was,
  // whichever that is.
  const bool mapShown = Map().ActiveInHierarchy();
  Back();
  EXPECT_TRUE(RunUntil([this] { return Dialog() == nullptr; }, 1)) << "still open";
  // "Leaves the map" means leaves it alone: the key must not also take the player out of the menu
  // scene.
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu");
  EXPECT_EQ(Map().ActiveInHierarchy(), mapShown);
}

TEST_F(SettingsTest, F1ShowsTheKeysOnAnyScreenAndTheBackKeyOnlyHidesThem) {
  EnterMenu();
  // Looks the help up anew on each call, so no pointer is carried across the scene load below, and
  // the count of one is checked again each time.
  auto help = [this] {
    const auto all = world().FindComponents<KeyHelp>();
    EXPECT_EQ(all.size(), 1u) << "one help for the whole run";
    return all.empty() ? nullptr : all.front();
  };
  ASSERT_NE(help(), nullptr);
  EXPECT_FALSE(help()->IsShown());
  Press("F1");
  EXPECT_TRUE(help()->IsShown());
  // Taken before the back key; the half second run afterwards gives a late panel change or exit
  // dialog time to show up.
  const int panel = menu().currentPanel;
  Back();
  EXPECT_FALSE(help()->IsShown());
  game.RunFor(0.5);
  EXPECT_EQ(menu().currentPanel, panel) << "the back key went to the help alone";
  EXPECT_TRUE(world().FindComponents<ExitGameDialog>().empty()) << "the back key went to the help alone";
  // Switching to another scene shows that the help does not depend on the menu scene in which it
  // was first found.
  world().Scenes().LoadScene("FirstMenu");
  game.Step(2);
  Press("F1");
  ASSERT_NE(help(), nullptr);
  EXPECT_TRUE(help()->IsShown()) << "still there after a scene load";
  Press("F1");
  EXPECT_FALSE(help()->IsShown());
}

struct StoredCase {
  const char* key;
  int value;
};

class StoredValueTest : public ::testing::TestWithParam<StoredCase> {};

// Each case spoils one key but reads four options, so the other three show that a bad value does
// not spill over to its neighbours.
TEST_P(StoredValueTest, AValueThatIsNoSettingReadsAsTheDefaultAndIsLogged) {
  HeadlessGame game;
  World& world = game.GetWorld();
  // Written straight into the store, past PlayerOptions, so that a value no option accepts can get
  // there.
  world.GetSystem<PreferencesSystem>()->Prefs().Plain().SetInt(GetParam().key, GetParam().value);
  // Capturing starts after the write and before the reads, so the logged key has to come from
  // reading the option.
  LogCapture log;
  EXPECT_EQ(PlayerOptions::BattleSpeed(world), 1);
  EXPECT_EQ(PlayerOptions::MusicVolume(world), 100);
  EXPECT_EQ(PlayerOptions::TextScale(world), 100);
  EXPECT_FALSE(PlayerOptions::Switch(world, PlayerOptions::kReducedMotionKey));
  EXPECT_TRUE(log.Contains(GetParam().key)) << "the bad value is named";
}

// 101 lies just past the full volume of 100, and 7 is neither the 1 a switch stores for on nor a
// 0.
INSTANTIATE_TEST_SUITE_P(Settings, StoredValueTest,
                         ::testing::Values(StoredCase{PlayerOptions::kBattleSpeedKey, 3},
                                           StoredCase{PlayerOptions::kMusicVolumeKey, 101},
                                           StoredCase{PlayerOptions::kTextScaleKey, 90},
                                           StoredCase{PlayerOptions::kReducedMotionKey, 7}));

}  // namespace
}  // namespace lh::test
