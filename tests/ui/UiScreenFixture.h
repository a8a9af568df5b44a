#pragma once
// The title scene on the headless game, with helpers to open the test dialog through the current
// screen controller, tap at a virtual pixel, and collect the warnings of the log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/HeadlessGame.h"
#include "ui/UIController.h"

namespace lh::test {

class UiScreenTest : public ::testing::Test {
 protected:
  UiScreenTest();
  ~UiScreenTest() override;

  World& world() { return game.GetWorld(); }
  UIController& ui();
  /// Opens the test dialog and returns its entity.
  Entity& Show(float duration = 0.4f, DialogController::ShowDialogType type = DialogController::ShowDialogType::FromTop,
               std::function<void()> onComplete = nullptr, std::function<void()> onCloseComplete = nullptr);
  /// World position of the screen marker `name` ("Pos_Top").
  Vec2 Marker(const char* name);
  /// A tap at the virtual pixel over world point `world` (0,0 top-left, 1280 × 720).
  void TapAtWorld(Vec2 worldPoint);
  std::vector<std::string> Listed() const;

  HeadlessGame game;
  std::vector<std::string> warnings;

 private:
  Log::Sink previousSink_;
};

}  // namespace lh::test
