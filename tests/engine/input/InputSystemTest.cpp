// The primary pointer from scripts, the mouse and touches; the back button; focus loss.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "engine/core/ClassInfo.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

/// A button over a rectangle of virtual pixels: a click is a press and a release inside it. It
/// also writes down every pointer change it sees, frame by frame.
class ClickProbe : public Component {
 public:
  // The taps at 640,360 and 650,370 fall inside this rectangle and those at 100,100 outside it,
  // which the expected click counts rely on.
  Rect box{{640, 360}, {200, 100}};
  int clicks = 0;
  int pauses = 0;
  int resumes = 0;
  // Entries read like "6 down 650,370": frame number, change, then the position cut to whole
  // pixels.
  std::vector<std::string> seen;

  static void Describe(ClassInfo<ClickProbe>&) {}
  // The press is handled before the release, so if both were reported in one frame the probe would
  // arm first and could still count a click.
  void Update() override {
    auto& input = *GetWorld().GetSystem<InputSystem>();
    const auto& p = input.Pointer();
    const auto frame = std::to_string(GetWorld().GetTime().FrameCount());
    const auto at = std::to_string(int(p.position.x)) + "," + std::to_string(int(p.position.y));
    if (p.pressed) {
      // Remembers where the press began: a pointer pressed outside and dragged in does not count
      // as a click when it is let go.
      armed_ = box.Contains(p.position);
      seen.push_back(frame + " down " + at);
    }
    if (p.released) {
      if (armed_ && box.Contains(p.position)) ++clicks;
      // Disarmed after any release, inside or not, so that one press can give at most one click.
      armed_ = false;
      seen.push_back(frame + " up " + at);
    }
  }
  // The conditional yields the counter itself, not a copy of its value, so the increment lands in
  // pauses or resumes.
  void OnAppPause(bool paused) override { ++(paused ? pauses : resumes); }

 private:
  bool armed_ = false;
};

class InputTest : public ::testing::Test {
 protected:
  // The component types have to be registered before Boot, which hands the registry to the world.
  InputTest() {
    RegisterEngineComponents(registry);
    registry.Add<ClickProbe>("ClickProbe");
    Boot();
  }
  ~InputTest() override { world.reset(); }

  // Starts a fresh world on the same data folder, as a restart of the game would. The old world is
  // destroyed before the new one opens the folder. Pointers taken from the old world, including
  // probe and input, dangle until they are assigned again here, so a test must copy what it wants
  // to keep before calling this.
  void Boot() {
    world.reset();
    WorldOptions options;
    options.resources = ResourceFolder();
    world = std::make_unique<World>(registry, options);
    prefs = &world->AddSystem<PreferencesSystem>(data.Path());
    input = &world->AddSystem<InputSystem>(*world, true);
    world->AddSystem<RenderSystem>(*world);
    probe = &world->CreateEntity("Button").AddComponent<ClickProbe>();
    // SDL's event queue belongs to the process, not to the world. Events left by an earlier test
    // or raised while this world was set up would otherwise reach the first frame as input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0 / 60);
  }

  // The event type decides which member of SDL's event union is filled: motion for moves, button
  // for presses and releases. The device id in which lets a test pose as a real mouse or as the
  // one SDL makes up from touches.
  static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. The assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  /// A finger at window point x, y of the 1280 × 720 screen.
  static void PushFinger(Uint32 type, float x, float y, SDL_TouchID touch = 7, SDL_FingerID finger = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window: the point 640, 360 becomes 0.5, 0.5.
    e.tfinger.x = x / 1280;
    e.tfinger.y = y / 720;
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Pushes the key going down and no matching release, which is enough for tests that ask about
  // the frame of the press.
  static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // The folder and the registry are declared before the world, so they are destroyed after it and
  // outlast its use of them.
  TempFolder data;
  ComponentRegistry registry;
  std::unique_ptr<World> world;
  // These three point into objects the world owns. Boot sets them again whenever it replaces the
  // world.
  PreferencesSystem* prefs = nullptr;
  InputSystem* input = nullptr;
  ClickProbe* probe = nullptr;
};

TEST_F(InputTest, ScriptedTapRunsTheClickHandlerOnce) {
  // Press and release share one time: the release still comes a frame after the press.
  input->Replay(InputScript::Parse("0.1 down 650 370\n0.1 up 650 370\n1 down 100 100\n1.05 up 100 100\n"));
  // Ninety frames are 1.5 s, past the last event at 1.05 s.
  Step(90);
  EXPECT_EQ(probe->clicks, 1);
  // At 60 frames a second, 0.1 s is frame 6, 1 s is frame 60 and 1.05 s is frame 63. The second
  // tap is seen but lies outside the box, so the click count stays at 1.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"6 down 650,370", "7 up 650,370", "60 down 100,100",
                                                    "63 up 100,100"}));
  EXPECT_EQ(input->PendingScriptEvents(), 0u);
}

TEST_F(InputTest, ReplayIgnoresLiveInput) {
  // The one scripted event is due at 5 s, far beyond the three frames stepped here. The replay is
  // therefore still running when the mouse events arrive, and an empty list can only mean that
  // they were ignored.
  input->Replay(InputScript::Parse("5 down 0 0\n"));
  PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  PushMouse(SDL_MOUSEBUTTONUP, 640, 360);
  Step(3);
  EXPECT_TRUE(probe->seen.empty());
}

struct GestureCase {
  const char* name;
  bool mouseFirst;  ///< the real device's event arrives before SDL's made-up twin
  bool touchIsReal;
  friend void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }
};

class GestureTest : public InputTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, MouseAndItsTouchTwinCountAsOneClick) {
  const GestureCase c = GetParam();
  // SDL marks the mouse events it makes from touches, and the touches it makes from the mouse.
  const Uint32 mouseId = c.touchIsReal ? SDL_TOUCH_MOUSEID : 0;
  const SDL_TouchID touchId = c.touchIsReal ? 7 : SDL_MOUSE_TOUCHID;
  // Sends the same gesture through both devices before the next frame. The flag mouseFirst picks
  // only which of the two is pushed first; touchIsReal decides through the ids above which one
  // counts as made up.
  auto both = [&](Uint32 mouseType, Uint32 fingerType) {
    if (c.mouseFirst) PushMouse(mouseType, 640, 360, mouseId);
    PushFinger(fingerType, 640, 360, touchId);
    if (!c.mouseFirst) PushMouse(mouseType, 640, 360, mouseId);
  };
  both(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN);
  Step(2);
  both(SDL_MOUSEBUTTONUP, SDL_FINGERUP);
  Step(3);
  EXPECT_EQ(probe->clicks, 1) << c.name;
  // One press and one release. A twin that got through could add entries here even if the click
  // count happened to be right.
  EXPECT_EQ(probe->seen.size(), 2u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Input, GestureTest,
                         ::testing::Values(GestureCase{"mouse with made-up touch", true, false},
                                           GestureCase{"made-up touch first", false, false},
                                           GestureCase{"touch with made-up mouse", false, true},
                                           GestureCase{"made-up mouse first", true, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// The finger that touches first owns the pointer until it lifts. The other finger and the mouse
// press and release in between, and neither may move the pointer or end the hold.
TEST_F(InputTest, SecondFingerAndMouseDuringATouchAreIgnored) {
  PushFinger(SDL_FINGERDOWN, 640, 360, 7, 1);
  PushFinger(SDL_FINGERDOWN, 100, 100, 7, 2);
  PushMouse(SDL_MOUSEBUTTONDOWN, 200, 200);
  Step();
  PushFinger(SDL_FINGERUP, 100, 100, 7, 2);
  PushMouse(SDL_MOUSEBUTTONUP, 200, 200);
  PushFinger(SDL_FINGERMOTION, 660, 405, 7, 1);  // exact in the normalised touch coordinates
  Step();
  EXPECT_TRUE(input->PointerHeld());
  // Exact equality works because both fractions are exact in binary: 660 / 1280 is 33/64 and 405 /
  // 720 is 9/16.
  EXPECT_EQ(input->PointerPosition(), (Vec2{660, 405}));
  PushFinger(SDL_FINGERUP, 660, 405, 7, 1);
  Step();
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"1 down 640,360", "3 up 660,405"}));
}

// Plays live input while recording, then feeds the file to a new world and expects the same
// changes in the same frames. The press falls in frame 11, the first after ten empty ones, and the
// release in frame 17.
TEST_F(InputTest, RecordedSessionReplaysToTheSameFrames) {
  const auto file = data.Path() / "session.txt";
  ASSERT_TRUE(input->Record(file));
  Step(10);
  PushMouse(SDL_MOUSEMOTION, 300, 200);
  PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  Step(5);
  PushMouse(SDL_MOUSEMOTION, 700, 380);
  Step();
  PushMouse(SDL_MOUSEBUTTONUP, 700, 380);
  PushKey(SDLK_ESCAPE);
  Step(20);
  // A copy, because Boot destroys this probe along with its world.
  const auto live = probe->seen;
  ASSERT_EQ(live.size(), 2u);

  Boot();
  input->Replay(InputScript::Load(file));
  int backs = 0;
  input->AddBackListener([&] { ++backs; });
  // The recorded session lasted 36 frames, so 40 cover all of it.
  Step(40);
  EXPECT_EQ(probe->seen, live);
  // Escape was recorded as a key, and its replay must still reach the back listeners.
  EXPECT_EQ(backs, 1);
}

TEST_F(InputTest, EscapeIsTheBackButtonForOneFrame) {
  int backs = 0;
  const int id = input->AddBackListener([&] { ++backs; });
  PushKey(SDLK_ESCAPE);
  Step();
  EXPECT_TRUE(input->BackPressed());
  EXPECT_TRUE(input->KeyPressed("Escape"));
  Step();
  EXPECT_FALSE(input->BackPressed());
  // The second Escape comes after the listener is removed, so the count below has to stay at 1.
  input->RemoveBackListener(id);
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_a);
  Step();
  EXPECT_EQ(backs, 1);
  // Keys are asked for by their SDL names, in which letters are upper case: SDLK_a is "A".
  EXPECT_TRUE(input->KeyPressed("A"));
}

// Both F11 and Alt+Enter toggle. Three toggles from a window end in full screen, which is the
// state that must be stored.
TEST_F(InputTest, FullScreenKeysToggleAndTheChoiceIsRemembered) {
  auto& render = *world->GetSystem<RenderSystem>();
  PushKey(SDLK_F11);
  Step();
  EXPECT_TRUE(render.IsFullscreen());
  PushKey(SDLK_RETURN, KMOD_LALT);
  Step();
  EXPECT_FALSE(render.IsFullscreen());
  PushKey(SDLK_F11);
  Step();
  Preferences reopened(data.Path());
  // The default of -1 tells a missing entry apart from a stored 0.
  EXPECT_EQ(reopened.Plain().GetInt(RenderSystem::kFullscreenKey, -1), 1);
  EXPECT_FALSE(input->KeyPressed("F11"));  // window keys are not game input
}

TEST_F(InputTest, FocusLossPausesTheAppAndFlushesThePreferences) {
  prefs->Prefs().Plain().SetString("lastTimeInGame", "2024-05-01 10:00:00");
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // SDL copies the event into its queue, so the same variable can be pushed twice and changed for
  // later use.
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);  // a second loss while paused changes nothing
  Step();
  EXPECT_EQ(probe->pauses, 1);
  {
    // A second Preferences object reads the folder while the first is still in use, so the value
    // is found only if the pause has already written it to disk.
    Preferences reopened(data.Path());
    EXPECT_EQ(reopened.Plain().GetString("lastTimeInGame"), "2024-05-01 10:00:00");
  }
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  Step();
  EXPECT_EQ(probe->resumes, 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Step();
  EXPECT_TRUE(world->QuitRequested());
}

TEST_F(InputTest, RecordedFocusChangesReplayAsAppEvents) {
  const auto file = data.Path() / "session.txt";
  ASSERT_TRUE(input->Record(file));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Six frames pass before the loss is pushed, so it is handled in frame 7, at 7/60 s.
  Step(6);
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);  // no change: not written twice
  Step(30);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  Step(3);
  // The file is loaded while the recording world is still alive, so the events must have reached
  // the disk without waiting for it to close.
  const auto events = InputScript::Load(file);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::FocusLost);
  // 7/60 has no finite decimal form, so the time read back from text may differ slightly.
  EXPECT_NEAR(events[0].time, 7.0 / 60, 1e-6);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::FocusGained);

  Boot();
  input->Replay(events);
  // The gain was recorded in frame 37, within these 40 frames.
  Step(40);
  EXPECT_EQ(probe->pauses, 1);
  EXPECT_EQ(probe->resumes, 1);
}

// A script's app events act as the window's own, at their times; its clock events move the run's
// local clock.
TEST_F(InputTest, ScriptedAppEventsPauseResumeAndMoveTheLocalClock) {
  // One minute before midnight, so the hour forward crosses into the next day and the two hours
  // back must return from it.
  const auto start = ParseDateTime("2024-05-21 23:59:00").value();
  // This clock advances with the world's frames instead of real time, which makes the times below
  // repeatable.
  world->AddSystem<LocalClockSystem>(std::make_unique<FrameLocalClock>(start, world->GetTime()));
  input->Replay(InputScript::Parse("0.1 focus lost\n0.2 focus lost\n0.3 focus gained\n"
                                   "0.4 background\n0.5 clock +3600\n0.6 foreground\n0.7 clock -7200\n"));
  Step(9);  // 0.15 s
  EXPECT_EQ(probe->pauses, 1);
  EXPECT_EQ(probe->resumes, 0);
  Step(12);  // 0.35 s: a second loss while paused changes nothing, the gain resumes
  EXPECT_EQ(probe->pauses, 1);
  EXPECT_EQ(probe->resumes, 1);
  Step(24);  // 0.75 s
  // Going to the background pauses the app just as losing focus does, and the foreground resumes
  // it.
  EXPECT_EQ(probe->pauses, 2);
  EXPECT_EQ(probe->resumes, 2);
  const LocalClock& clock = LocalClockSystem::Of(*world);
  // 23:59:00 plus an hour is 00:59:00 on the 22nd, and two hours back is 22:59:00 on the 21st. The
  // 0.75 s of frames does not yet fill a second; after 60 more frames it is 1.75 s, shown as one.
  EXPECT_EQ(FormatDateTime(clock.Now()), "2024-05-21 22:59:00") << "an hour on, two back, 0.75 s of frames";
  Step(60);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2024-05-21 22:59:01");
}

}  // namespace
}  // namespace lh::test
