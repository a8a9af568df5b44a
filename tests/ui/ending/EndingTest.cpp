// The ending story: the black fade, one story panel at a time behind the "next" button, taps that
// come too early, and the return to the title after the last panel.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/Panel.h"
#include "progress/TutorialController.h"
#include "tests/data/ResourceCopy.h"
#include "tests/support/HeadlessGame.h"
#include "ui/ending/EndingController.h"

namespace lh::test {
namespace {

class EndingTest : public ::testing::Test {
 protected:
  /// Boots on `resources` (the shipped ones when empty), in the menu with a paused game, and
  /// starts the ending. The player who reaches it is long past the guided first battle, whose
  /// overlay would otherwise take the taps.
  void Begin(const std::filesystem::path& resources = {}) {
    game = std::make_unique<HeadlessGame>(1, resources);
    Preferences& prefs = game->GetWorld().GetSystem<PreferencesSystem>()->Prefs();
    prefs.Plain().SetInt(TutorialController::DoneKey(0), 1);
    prefs.Save();
    game->Start("Menu");
    world().GetTime().SetTimeScale(0);
    EndingController::StartEnding();
    ending = world().FindComponents<EndingController>().empty() ? nullptr
                                                                 : world().FindComponents<EndingController>().front();
    ASSERT_NE(ending, nullptr);
    game->Step();
  }
  World& world() { return game->GetWorld(); }
  Entity& NextButton() { return *ending->nextButton; }
  /// Runs until `seconds` after the ending started.
  void At(double seconds) { game->RunFor(seconds - (Now() - start_)); }
  double Now() { return world().GetTime().RealTimeSinceStartup(); }
  bool Shown(size_t panel) const { return ending->listSequences[panel]->GetEntity().ActiveSelf(); }

  std::unique_ptr<HeadlessGame> game;
  EndingController* ending = nullptr;
  double start_ = 0;
};

TEST_F(EndingTest, StoryRunsPanelByPanelAndIgnoresTapsWhileFading) {
  LogCapture log;
  Begin();
  start_ = world().GetTime().RealTimeSinceStartup() - world().GetTime().UnscaledDeltaTime();
  ASSERT_EQ(ending->listSequences.size(), 3u);
  EXPECT_EQ(world().GetTime().TimeScale(), 1) << "a paused battle does not freeze the ending";
  EXPECT_FALSE(ending->blockTouch->ActiveSelf());
  EXPECT_TRUE(NextButton().ActiveSelf());

  At(2.5);
  EXPECT_GT(ending->blackPanel->alpha, 0.3f);
  EXPECT_LT(ending->blackPanel->alpha, 0.7f);
  game->Tap(NextButton());
  EXPECT_EQ(ending->currentSequenceIndex, 0) << "a tap during the black fade";

  At(5.3);
  EXPECT_FLOAT_EQ(ending->blackPanel->alpha, 1);
  EXPECT_FALSE(Shown(0)) << "the pause before the first panel";
  At(6.2);
  ASSERT_TRUE(Shown(0));
  EXPECT_TRUE(log.Contains("Sequence_1"));
  game->Tap(NextButton());
  EXPECT_EQ(ending->currentSequenceIndex, 0) << "a tap while the panel fades in";

  At(7.8);
  EXPECT_TRUE(ending->isCanClickNext);
  game->Tap(NextButton());
  const double tapped = Now();
  game->Tap(NextButton());
  EXPECT_EQ(ending->currentSequenceIndex, 1) << "a double tap moves one panel only";
  game->RunFor(tapped + 0.55 - Now());
  EXPECT_FALSE(Shown(0)) << "the old panel has faded out";
  EXPECT_FALSE(Shown(1)) << "the pause between two panels";
  game->RunFor(0.1);
  EXPECT_TRUE(Shown(1));

  game->RunFor(2.0);
  game->Tap(NextButton());
  EXPECT_EQ(ending->currentSequenceIndex, 2);
  game->RunFor(2.7);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(1));
  game->Tap(NextButton());
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu");
  game->RunFor(0.7);
  EXPECT_EQ(world().Scenes().CurrentScene(), "FirstMenu");
}

/// The shipped ending with only the first `panels` of its story panels.
std::string EndingWith(const std::string& text, int panels) {
  std::string out = text;
  for (int k = 3; k > panels; --k) {
    const std::regex panel("\\s*<Entity name=\"Sequence_" + std::to_string(k) + "\"[\\s\\S]*?\n    </Entity>");
    out = std::regex_replace(out, panel, "");
  }
  return out;
}

TEST_F(EndingTest, SinglePanelReturnsToTheTitleAfterOneTap) {
  ResourceCopy copy;
  copy.Write("Templates/UI/Ending", EndingWith(copy.Read("Templates/UI/Ending"), 1));
  Begin(copy.Path());
  ASSERT_EQ(ending->listSequences.size(), 1u);
  game->RunFor(7.8);
  ASSERT_TRUE(ending->isCanClickNext);
  game->Tap(NextButton());
  game->RunFor(0.7);
  EXPECT_EQ(world().Scenes().CurrentScene(), "FirstMenu");
}

TEST_F(EndingTest, NoPanelsReturnsToTheTitleAfterTheBlackFade) {
  ResourceCopy copy;
  copy.Write("Templates/UI/Ending", EndingWith(copy.Read("Templates/UI/Ending"), 0));
  Begin(copy.Path());
  ASSERT_TRUE(ending->listSequences.empty());
  game->RunFor(5.4);
  EXPECT_EQ(world().Scenes().CurrentScene(), "Menu");
  game->RunFor(0.4);
  EXPECT_EQ(world().Scenes().CurrentScene(), "FirstMenu");
}

}  // namespace
}  // namespace lh::test
