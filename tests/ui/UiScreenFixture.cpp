/*
 * Boots the title scene with a log sink that gathers warnings, and drives it for the screen tests.
 * Dialogs open through the current screen controller and are then found at the back of the static
 * list of shown dialogs. Taps are converted from world units to virtual pixels and replayed as
 * timed input while the game is stepped.
 */
#include "tests/ui/UiScreenFixture.h"

#include "core/Master.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"

namespace lh::test {

UiScreenTest::UiScreenTest() {
  // Installed before the game starts, so warnings from booting are gathered too.
  previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  game.Start("FirstMenu");
}

// Runs before the members are destroyed, so the sink cannot write to a dead `warnings`.
UiScreenTest::~UiScreenTest() { Log::SetSink(previousSink_); }

UIController& UiScreenTest::ui() {
  UIController* controller = Master::UI.Get();
  EXPECT_NE(controller, nullptr);
  return *controller;
}

// The list must grow by exactly one, which makes its last entry the new dialog.
Entity& UiScreenTest::Show(float duration, DialogController::ShowDialogType type, std::function<void()> onComplete,
                           std::function<void()> onCloseComplete) {
  const size_t before = UIController::Dialog::listDialogShowing().size();
  ui().ShowDialog("TestDialog", duration, {}, std::move(onComplete), std::move(onCloseComplete), type, true, false,
                  true);
  EXPECT_EQ(UIController::Dialog::listDialogShowing().size(), before + 1);
  return *UIController::Dialog::listDialogShowing().back();
}

Vec2 UiScreenTest::Marker(const char* name) {
  Entity* marker = Master::GetChildByName(world().Find("UI Root"), name);
  EXPECT_NE(marker, nullptr) << name;
  return marker ? marker->Position() : Vec2{};
}

// World y points up and pixel y down: (0.5, 0.25) lands on (820, 270).
void UiScreenTest::TapAtWorld(Vec2 worldPoint) {
  // Every camera of the game sits at its root's origin: one world unit is 360 virtual pixels.
  const Vec2 at{640 + worldPoint.x * 360, 360 - worldPoint.y * 360};
  auto* input = world().GetSystem<InputSystem>();
  const double now = world().GetTime().RealTimeSinceStartup();
  input->Replay({{now, InputEvent::Kind::Down, at, {}}, {now + 0.05, InputEvent::Kind::Up, at, {}}});
  while (input->PendingScriptEvents() > 0) game.Step();
  // One more frame after the release has been consumed.
  game.Step();
}

// A dead handle keeps its place as "(gone)".
std::vector<std::string> UiScreenTest::Listed() const {
  std::vector<std::string> names;
  for (const auto& d : UIController::Dialog::listDialogShowing()) names.push_back(d ? d->Name() : "(gone)");
  return names;
}

}  // namespace lh::test
