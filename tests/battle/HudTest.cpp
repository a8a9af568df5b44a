// The battle HUD and the pause dialog on the real scene: counters, the wave progress bar, the level
// title, the dead-units flash, the new-enemy button, the background, and pausing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "battle/BackgroundController.h"
#include "battle/GameplayController.h"
#include "battle/LevelController.h"
#include "core/LanguageChoice.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "data/LevelDataController.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/TutorialCalls.h"
#include "progress/TutorialController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureWidget.h"
#include "tests/battle/BattleFixture.h"
#include "ui/UIController.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {
namespace {

// Timing tolerances below are counted in frames, because a change made during a step can only be
// seen once that step has ended.
constexpr double kFrame = HeadlessGame::kFrame;

class HudTest : public BattleTest {
 protected:
  // One wave of four sequences, so each one sent is worth a quarter of the progress bar. The first
  // comes after 1 s and the others 1000 s apart, which keeps the bar's target at 0.25 while a test
  // runs. The 3 allowed dead is the right-hand number of the units counter.
  void SetUp() override {
    LevelPlan level;
    level.allowedDead = 3;
    level.waves = {{{1, {{"01", 1}}}, {1000, {{"01", 1}}}, {1000, {{"01", 1}}}, {1000, {{"01", 1}}}}};
    StartBattle({level, level});
  }
  Entity& Named(const char* name) {
    Entity* e = world().Find(name);
    EXPECT_NE(e, nullptr) << name;
    return *e;
  }
  /// Presses the back key (Escape) now and lets two frames take it.
  void PressBack() {
    // The event is stamped with the present real time, so it is due at once. Game time would not
    // do: the key is also pressed while the battle is paused and game time stands still.
    const double now = world().GetTime().RealTimeSinceStartup();
    world().GetSystem<InputSystem>()->Replay({{now, InputEvent::Kind::Key, {}, "Escape"}});
    Step(2);
  }
};

TEST_F(HudTest, TheLevelTitlePlaysBeforeTheBattleBegins) {
  const double sceneStart = world().GetTime().GameTime();
  // Half a second is well inside the title's run, so the label must exist and the battle must not
  // have started.
  RunFor(0.5);
  Entity* title = world().Find("LevelTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Label>()->Text(), "Level 1");
  EXPECT_FALSE(Master::isGameStart);
  const double running = RunUntilRunning();
  // Its slides and waits add up to 1.77 s of game time.
  EXPECT_GE(running - sceneStart, 1.77 - 1e-6);
  // A slide or wait can only end on a frame, so the sum may run a little over; eight frames are
  // allowed for that.
  EXPECT_LE(running - sceneStart, 1.77 + 8 * kFrame);
  // The title is looked for one step after the battle starts running, so it may still exist in the
  // frame of the start itself.
  Step();
  EXPECT_EQ(world().Find("LevelTitle"), nullptr);
}

TEST_F(HudTest, CountersShowTheBattle) {
  RunUntilRunning();
  // The fields are written directly and nothing tells the HUD; the labels have to pick the values
  // up by themselves in the next step.
  gameplay().gold = 123;
  gameplay().unitsDead = 2;
  Step();
  EXPECT_EQ(hud().totalGoldLabel->Text(), "123");
  EXPECT_EQ(hud().unitsDeadLabel->Text(), "2/3");
  EXPECT_EQ(hud().levelIndexLabel->Text(), "Level 1");
}

TEST_F(HudTest, TheLevelLabelFollowsTheLanguageAndTheLevel) {
  RunUntilRunning();
  // The language is changed in the stored preference alone, so this also shows that the HUD reads
  // it again while the battle runs and does not keep the text it began with.
  world().GetSystem<PreferencesSystem>()->Prefs().Plain().SetString(LanguageChoice::kPrefKey, "es");
  Step();
  EXPECT_EQ(hud().levelIndexLabel->Text(), "Nivel 1");
  // The level table of this fixture holds two levels; 7 is only a number for the label, and no
  // battle is started for it.
  Master::LevelData->currentLevel = 7;
  Step();
  EXPECT_EQ(hud().levelIndexLabel->Text(), "Nivel 7");
  hud().levelIndexLabel->SetText("something else");
  Step();
  EXPECT_EQ(hud().levelIndexLabel->Text(), "Nivel 7") << "the HUD puts its text back every frame";
}

TEST_F(HudTest, TheProgressBarCatchesUpAtHalfABarPerSecond) {
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return spawner().totalSequenceIndex == 1; }, 2));
  Slider& bar = *hud().zombieProgressSlider;
  // The clock starts once the first sequence has been sent. The target is then 1/4, and at 0.5 of
  // a bar per second the way from 0 to 0.25 takes 0.5 s.
  const double from = world().GetTime().GameTime();
  float last = bar.Value();
  // The condition runs again as the frames pass, so it doubles as a check that the bar never falls
  // below its last value on the way up.
  const bool reached = RunUntil(
      [&] {
        EXPECT_GE(bar.Value(), last) << "the bar moved backward";
        last = bar.Value();
        return bar.Value() >= 0.25f;
      },
      2);
  ASSERT_TRUE(reached);
  EXPECT_NEAR(world().GetTime().GameTime() - from, 0.5, 2 * kFrame);
  // Two more seconds at this speed would carry the bar past its end, so a bar that did not stop at
  // its target would show here.
  RunFor(2);
  EXPECT_GE(bar.Value(), 0.25f);
  // The bar may pass its target by the travel of a single frame, 0.5 * kFrame, but by no more; the
  // 1e-6 is for float rounding.
  EXPECT_LT(bar.Value(), 0.25f + 0.5f * kFrame + 1e-6f);
  EXPECT_NEAR(hud().zombieIconProgress->LocalPosition().x, 82.5f, 0.3f);
}

TEST_F(HudTest, TheDeadUnitsFlashEndsOneSecondAfterTheFirstDeath) {
  RunUntilRunning();
  Entity& label = hud().unitsDeadLabel->GetEntity();
  auto* color = label.GetComponent<ColorTween>();
  auto* scale = label.GetComponent<ScaleTween>();
  EXPECT_FALSE(color->Enabled());
  // The second call comes at 0.5 s. At 0.95 s the flash must still run and at 1.05 s it must be
  // over; had the second call started the second anew, it would last until 1.5 s.
  hud().HighlightUnitDeadLabel();
  RunFor(0.5);
  hud().HighlightUnitDeadLabel();
  RunFor(0.45);
  EXPECT_TRUE(color->Enabled());
  EXPECT_TRUE(scale->Enabled());
  RunFor(0.1);
  EXPECT_FALSE(color->Enabled());
  EXPECT_FALSE(scale->Enabled());
  // Switching the tweens off is not enough: they could stop halfway, so colour and scale must be
  // back at white and 1.
  EXPECT_EQ(hud().unitsDeadLabel->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(label.LocalScale(), (Vec2{1, 1}));
}

TEST_F(HudTest, WithReducedMotionTheDeadUnitsCounterDoesNotFlash) {
  RunUntilRunning();
  PlayerOptions::SetSwitch(world(), PlayerOptions::kReducedMotionKey, true);
  Entity& label = hud().unitsDeadLabel->GetEntity();
  hud().HighlightUnitDeadLabel();
  // Looked at after each step, since a flash of a few frames would be missed by one check at the
  // end. ASSERT ends the test at the first bad frame instead of repeating the message.
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    ASSERT_FALSE(label.GetComponent<ColorTween>()->Enabled()) << "frame " << frame;
    ASSERT_EQ(label.LocalScale(), (Vec2{1, 1})) << "frame " << frame;
  }
}

TEST_F(HudTest, TheSpeedButtonDoublesTheBattlesTimeAndPauseStillStopsIt) {
  RunUntilRunning();
  // No tutorial may start on the way: a tutorial holds the battle at x1.
  auto& prefs = world().GetSystem<PreferencesSystem>()->Prefs().Plain();
  // The keys must be set before the time is measured: a tutorial that started midway would bring
  // the speed back to x1 and spoil the count of game seconds.
  for (int i = 0; i < TutorialController::kTutorialCount; ++i) prefs.SetInt(TutorialController::DoneKey(i), 1);
  ASSERT_FALSE(TutorialCalls::IsDoingTutorial());
  Entity& button = Named("SpeedButton");
  auto caption = [&] { return Master::GetChildByName(&button, "Label")->GetComponent<Label>()->Text(); };
  EXPECT_EQ(caption(), "x1");
  Tap(button.Position());
  Step();  // the release
  EXPECT_EQ(caption(), "x2");
  EXPECT_EQ(PlayerOptions::BattleSpeed(world()), 2) << "remembered";
  double before = world().GetTime().GameTime();
  // RunFor counts real seconds, so one of them at x2 moves game time by two.
  RunFor(1);
  EXPECT_NEAR(world().GetTime().GameTime() - before, 2, 0.05);
  Tap(Named("PauseButton").Position());
  Step();
  before = world().GetTime().GameTime();
  RunFor(1);
  // Compared for exact equality: paused means that game time does not move at all, whatever speed
  // is chosen.
  EXPECT_EQ(world().GetTime().GameTime(), before) << "paused at x2";
  const double realBefore = world().GetTime().RealTimeSinceStartup();
  // A handle instead of a reference, as the dialog goes away once it has closed.
  Handle<Entity> dialog(UIController::Dialog::listDialogShowing().front().Get());
  Tap(Master::GetChildByName(dialog.Get(), "ResumeButton")->Position());
  // Waits for the time scale to leave 0, with a limit of 120 frames so that a dialog which never
  // resumes fails the test instead of hanging it.
  for (int frame = 0; frame < 120 && world().GetTime().TimeScale() == 0; ++frame) Step();
  // The closing takes 0.5 s of real time. If it ran at the battle's x2 it would be over in 0.25 s,
  // outside the tolerance of 0.1.
  EXPECT_NEAR(world().GetTime().RealTimeSinceStartup() - realBefore, 0.5, 0.1) << "the dialog closes at x1";
  Step();
  before = world().GetTime().GameTime();
  RunFor(1);
  EXPECT_NEAR(world().GetTime().GameTime() - before, 2, 0.05) << "x2 again after the pause"
                                                                 << (TutorialCalls::IsDoingTutorial() ? " (a tutorial runs)" : "");
}

TEST_F(HudTest, TheSettingsOverThePauseDialogCloseOnTheBackKeyAndLeaveItPaused) {
  RunUntilRunning();
  PressBack();
  // The pause dialog needs up to half a second to slide in; after 0.6 s it rests, and the tap on
  // its button hits where the button is.
  RunFor(0.6);
  ASSERT_EQ(UIController::Dialog::listDialogShowing().size(), 1u);
  Entity& pause = *UIController::Dialog::listDialogShowing().front();
  Tap(Master::GetChildByName(&pause, "SettingsButton")->Position());
  RunFor(0.6);
  ASSERT_EQ(UIController::Dialog::listDialogShowing().size(), 2u) << "the gear opened nothing";
  // With two dialogs up, the key must act on the upper one alone: one dialog is left, it is the
  // pause dialog, and the time scale is still 0.
  PressBack();
  RunFor(0.6);
  ASSERT_EQ(UIController::Dialog::listDialogShowing().size(), 1u) << "the back key left the settings up";
  EXPECT_EQ(UIController::Dialog::listDialogShowing().front()->Name(), "PauseGame");
  EXPECT_EQ(world().GetTime().TimeScale(), 0);
  PressBack();
  // The time scale returns only when the dialog has finished closing, so the check comes well
  // after that.
  RunFor(1);
  EXPECT_EQ(world().GetTime().TimeScale(), 1) << "the next back key resumes";
}

TEST_F(HudTest, TheNewEnemyButtonWaitsOutAPause) {
  RunUntilRunning();
  Entity& button = *hud().newEnemy;
  EXPECT_FALSE(button.ActiveSelf());
  hud().SetNewEnemy("02");
  EXPECT_TRUE(button.ActiveSelf());
  world().GetTime().SetTimeScale(0);
  // Twelve real seconds are more than the button's 10 s, yet game time stands still and none of
  // them may count.
  RunFor(12);
  EXPECT_TRUE(button.ActiveSelf()) << "its 10 s ran while paused";
  world().GetTime().SetTimeScale(1);
  // The stay is closed in from both sides: still there after 9.9 s of game time, gone after 10.1
  // s.
  RunFor(9.9);
  EXPECT_TRUE(button.ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(HudTest, PauseFreezesGameTimeWhileThePauseDialogAnimates) {
  RunUntilRunning();
  Tap(Named("PauseButton").Position());
  Step();
  ASSERT_EQ(world().GetTime().TimeScale(), 0) << "the pause button did not pause";
  ASSERT_EQ(UIController::Dialog::listDialogShowing().size(), 1u);
  Entity& dialog = *UIController::Dialog::listDialogShowing().front();
  EXPECT_EQ(dialog.Name(), "PauseGame");
  const double frozen = world().GetTime().GameTime();
  const int gold = gameplay().gold;
  // The place where the dialog comes to rest. It starts above it, so its y falls from startY to
  // centre.y.
  const Vec2 centre = hud().pos[4]->Position();
  const float startY = dialog.Position().y;

  // The position is taken in mid-slide, strictly between start and rest. A slide driven by game
  // time would still be at startY, because the scale is 0.
  RunFor(0.2);
  EXPECT_GT(dialog.Position().y, centre.y);
  EXPECT_LT(dialog.Position().y, startY) << "the dialog did not move while the game stood still";
  RunFor(0.3);
  EXPECT_NEAR(dialog.Position().y, centre.y, 1e-4f);
  RunFor(3);
  // Exact equality is right here: 3.5 s have passed in real time and game time may not have gained
  // even a rounding step.
  EXPECT_EQ(world().GetTime().GameTime(), frozen);
  EXPECT_EQ(gameplay().gold, gold);

  // The handle turns false when its entity is destroyed, which is how the end of the dialog is
  // seen below. The reference must not be used after that.
  Handle<Entity> shown(&dialog);
  Tap(Master::GetChildByName(&dialog, "ResumeButton")->Position());
  Step();
  // At 0.3 s the closing dialog still holds the pause; after 0.2 s more it is gone and the scale
  // is 1. Restoring the scale on the tap itself would let the battle run behind the dialog.
  RunFor(0.3);
  EXPECT_EQ(world().GetTime().TimeScale(), 0) << "resumed before the dialog had closed";
  RunFor(0.2);
  EXPECT_EQ(world().GetTime().TimeScale(), 1);
  EXPECT_FALSE(shown);
  RunFor(1);
  EXPECT_GT(world().GetTime().GameTime(), frozen);
}

TEST_F(HudTest, TheBackKeyPausesAndResumes) {
  RunUntilRunning();
  PressBack();
  ASSERT_EQ(world().GetTime().TimeScale(), 0) << "the back key did not pause";
  ASSERT_EQ(UIController::Dialog::listDialogShowing().size(), 1u);
  Handle<Entity> shown(UIController::Dialog::listDialogShowing().front().Get());
  EXPECT_EQ(shown->Name(), "PauseGame");
  RunFor(1);
  PressBack();
  PressBack();  // a second press while the dialog closes changes nothing
  RunFor(1);
  EXPECT_FALSE(shown) << "the back key left the pause dialog up";
  EXPECT_EQ(world().GetTime().TimeScale(), 1);
  EXPECT_TRUE(UIController::Dialog::listDialogShowing().empty()) << "the second press paused again";
}

// The F3 overlay leaves the top row of the HUD readable: the gold counter looks the same with it.
TEST_F(HudTest, TheDebugOverlayLeavesTheGoldCounterUncovered) {
  RunUntilRunning();
  auto* render = world().GetSystem<RenderSystem>();
  // The cut-out below uses virtual pixels as pixel indices, which fits a frame of this size.
  render->SetOffscreenSize(1280, 720);
  auto counter = [&] {
    render->RenderFrame();
    SDL_Surface* frame = render->ReadPixels();
    EXPECT_NE(frame, nullptr);
    std::vector<std::uint32_t> pixels;
    // ASSERT cannot be used in a lambda that returns a value, so a missing frame is reported by
    // EXPECT and yields an empty list.
    if (!frame) return pixels;
    // The gold counter: 190 x 54 virtual pixels around (100, 38) from the top left.
    for (int y = 11; y < 65; ++y) {
      // The pitch is the length of a row in bytes and may include padding, so the row is found
      // with a byte pointer and only then read as 32-bit pixels. Columns 5 to 194 are 100 - 95 up
      // to 100 + 95.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
      pixels.insert(pixels.end(), row + 5, row + 195);
    }
    // The surface is freed here for each picture; the list already holds its own copy of the
    // pixels.
    SDL_FreeSurface(frame);
    return pixels;
  };
  // No step lies between the two pictures, so the battle does not move on and the overlay is what
  // differs.
  const auto without = counter();
  render->ToggleDebugOverlay();
  const auto with = counter();
  // Without this check a toggle that did nothing would give two equal pictures and pass.
  ASSERT_TRUE(render->DebugOverlay());
  EXPECT_EQ(with, without) << "the debug overlay covers the gold counter";
}

// Names of children in the pause dialog: the switch to tap, and the label below it that shows
// while the switch is on.
struct AudioSwitchCase {
  const char* button;
  const char* status;
};

class PauseAudioTest : public HudTest, public ::testing::WithParamInterface<AudioSwitchCase> {};

// Exactly one of the two pictures of a switch shows: its status label while on, the struck-out
// "Off" picture while off.
TEST_P(PauseAudioTest, EachSwitchShowsOnOrOffNeverBoth) {
  const AudioSwitchCase& c = GetParam();
  RunUntilRunning();
  Tap(Named("PauseButton").Position());
  // Lets the dialog finish its slide, so that the positions tapped below stay valid.
  RunFor(0.6);
  Entity* dialog = UIController::Dialog::listDialogShowing().front().Get();
  Entity* button = Master::GetChildByName(dialog, c.button);
  ASSERT_NE(button, nullptr);
  Entity* on = Master::GetChildByName(button, c.status);
  Entity* off = Master::GetChildByName(button, "Off");
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(on->ActiveInHierarchy());
  EXPECT_FALSE(off->ActiveInHierarchy()) << "the switch is on but shows its off picture";
  // Two taps bring the switch back to on. Both pictures are checked each time, so a tap that
  // changes only one of them fails.
  Tap(button->Position());
  Step();
  EXPECT_FALSE(on->ActiveInHierarchy());
  EXPECT_TRUE(off->ActiveInHierarchy());
  Tap(button->Position());
  Step();
  EXPECT_TRUE(on->ActiveInHierarchy());
  EXPECT_FALSE(off->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseAudioTest,
                         ::testing::Values(AudioSwitchCase{"BGSoundButton", "StatusSoundLabel"},
                                           AudioSwitchCase{"BGMusicButton", "StatusMusicLabel"}));

// A level number and the number of the background picture expected for it.
struct StageCase {
  int level;
  int stage;
};

class BackgroundTest : public BattleTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(BackgroundTest, ShowsThePictureOfTheLevelsStage) {
  StartBattle(GetParam().level);
  const TextureWidget* picture = Master::Background->backgroundTexture.Get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sprite, "Textures/Background/bg_stage_" + std::to_string(GetParam().stage));
  // The name alone could point to a picture that does not exist; a sprite that is not null shows
  // that it was found.
  EXPECT_NE(picture->GetSprite(), nullptr);
}

// The levels sit on both sides of each change of stage: 15 and 16, then 29 and 30. Test names come
// from the level, as in Level16, so a level may appear only once in the list.
INSTANTIATE_TEST_SUITE_P(Battle, BackgroundTest,
                         ::testing::Values(StageCase{1, 1}, StageCase{15, 1}, StageCase{16, 2}, StageCase{29, 2},
                                           StageCase{30, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace lh::test
