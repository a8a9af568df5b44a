#pragma once
// The platform's two-button popup ("Yes" / "No"). In a window the game draws it itself, modal over
// the current screen (engine/platform/PopupOverlay.h): the frames go on while it waits, Enter
// answers Yes and Escape No. A headless run never waits: it answers at once with the build setting
// "popupHeadlessAnswer" ("yes" or "no", default "no"). Every popup answered is recorded.

#include <functional>
#include <string>
#include <vector>

namespace lh {

class World;

class TwoButtonPopup {
 public:
  struct Shown {
    std::string title;
    std::string message;
    bool answeredYes = false;
  };

  /// Shows the popup and calls `onAnswer` (when given) with true for "Yes" once it is answered:
  /// at once in a headless run, when the player presses a button or key in a window.
  static void Show(World& world, const std::string& title, const std::string& message,
                   const std::function<void(bool yes)>& onAnswer = {});
  /// Every popup answered in this process, oldest first.
  static const std::vector<Shown>& History();
  static void ClearHistory();
};

}  // namespace lh
