// The gift offer at start in a window: the game draws the two-button popup itself, from the first
// frame over the splash and then over whatever screen comes, and the frames go on behind it. Nothing behind it takes a press
// or the back key until it is answered, with its buttons or with Enter (Yes) and Escape (No).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/PopupOverlay.h"
#include "engine/platform/TwoButtonPopup.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LeakCheck.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AnswerCase {
  const char* name;
  const char* key;     ///< pressed to answer, or null
  const char* button;  ///< tapped to answer, or null
  bool yes;
};

class StartPopupTest : public ::testing::TestWithParam<AnswerCase> {
 protected:
  IgnoredLeaks windowDrivers;  // first member: it outlives the game and its window
  void SetUp() override {
    // A real window on SDL's offscreen video driver, so that the test needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TwoButtonPopup::ClearHistory();
    GameOptions options;
    options.resources = ResourceFolder();
    options.dataDir = data.Path();
    options.headless = false;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(World().GetSystem<RenderSystem>()->OpenWindow({}));
    game->Start();
  }
  void TearDown() override { game.reset(); }

  lh::World& World() { return game->GetWorld(); }
  /// Steps the frames, as the program does, for `seconds` of the virtual clock.
  void Run(double seconds) { game->RunFor(seconds, kFrame); }
  void Send(std::vector<InputEvent> events) {
    const double now = World().GetTime().RealTimeSinceStartup() + kFrame;
    for (InputEvent& e : events) e.time += now;
    World().GetSystem<InputSystem>()->Replay(std::move(events));
    Run(0.5);
  }
  void TapAt(const Entity& e) {
    const Vec2 p = e.Position();
    const Vec2 at{640 + p.x * 360, 360 - p.y * 360};
    Send({{0, InputEvent::Kind::Down, at, {}}, {0.05, InputEvent::Kind::Up, at, {}}});
  }
  void Key(const char* name) { Send({{0, InputEvent::Kind::Key, {}, name}}); }

  TempFolder data;
  std::unique_ptr<Game> game;
};

TEST_P(StartPopupTest, ShowsInTheWindowWithoutStoppingTheGameAndTakesItsAnswer) {
  const AnswerCase& c = GetParam();
  Run(0.1);
  PopupOverlay* popup = PopupOverlay::Showing(World());
  ASSERT_NE(popup, nullptr) << "no popup over the splash";
  EXPECT_EQ(popup->Current().title, "Claim Gift");
  EXPECT_EQ(popup->Current().message, "Install the app Sand Rally 3 and get reward 1000 Gems");

  // The game goes on behind the question: the start scene hands over to the title.
  for (int frame = 0; frame < 600 && World().Scenes().CurrentScene() != "FirstMenu"; ++frame) Run(kFrame);
  ASSERT_EQ(World().Scenes().CurrentScene(), "FirstMenu") << "the frames stopped at the popup";
  Run(2);
  ASSERT_NE(PopupOverlay::Showing(World()), nullptr);
  EXPECT_TRUE(TwoButtonPopup::History().empty()) << "answered without the player";

  // Modal: the title's Play and the back key do nothing behind it.
  Entity* play = World().Find("Button_Play");
  ASSERT_NE(play, nullptr);
  TapAt(*play);
  Run(2);
  EXPECT_EQ(World().Scenes().CurrentScene(), "FirstMenu") << "Play took a press through the popup";

  LogCapture log;
  if (c.key) Key(c.key);
  if (c.button) TapAt(*World().Find(c.button));
  ASSERT_EQ(TwoButtonPopup::History().size(), 1u) << "not answered";
  EXPECT_EQ(TwoButtonPopup::History().front().answeredYes, c.yes);
  EXPECT_TRUE(log.Contains(c.yes ? "Yes button pressed" : "No button pressed"));
  Run(0.2);
  EXPECT_EQ(PopupOverlay::Showing(World()), nullptr);
  EXPECT_TRUE(UIController::Dialog::listDialogShowing().empty()) << "the answer's key also reached the title";
  TapAt(*World().Find("Button_Play"));
  Run(2);
  EXPECT_EQ(World().Scenes().CurrentScene(), "Menu") << "the title does not take presses after the answer";
}

INSTANTIATE_TEST_SUITE_P(Answers, StartPopupTest,
                         ::testing::Values(AnswerCase{"Enter", "Return", nullptr, true},
                                           AnswerCase{"Escape", "Escape", nullptr, false},
                                           AnswerCase{"YesButton", nullptr, "Button_Yes", true},
                                           AnswerCase{"NoButton", nullptr, "Button_No", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
