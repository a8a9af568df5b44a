#pragma once
// The platform's native two-button popup ("Yes" / "No"). With a window it is SDL's message box,
// which waits for the player's answer; a headless run never waits: it answers at once with the
// build setting "popupHeadlessAnswer" ("yes" or "no", default "no"). Every popup shown is recorded.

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

  /// Shows the popup and calls `onAnswer` (when given) with true for "Yes".
  static void Show(const World& world, const std::string& title, const std::string& message,
                   const std::function<void(bool yes)>& onAnswer = {});
  /// Every popup shown in this process, oldest first.
  static const std::vector<Shown>& History();
  static void ClearHistory();
};

}  // namespace lh
