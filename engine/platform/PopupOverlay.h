#pragma once
// The two-button popup of a windowed run, drawn by the game in its own window: a dimmed backdrop
// that swallows every press meant for the screen behind, a box with the title and the message, and
// the buttons "Yes" and "No". Enter answers Yes, Escape (the back button, taken from every screen
// while the popup shows) answers No. It lives on a top layer of its own above the dialogs, the door
// curtain and the ad videos, survives scene loads, and never holds up the frame loop: the game
// goes on drawing and running behind it while it waits for the answer.
//
// Popups asked for while one shows wait their turn; the overlay goes once the last is answered.

#include <deque>
#include <functional>
#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class PopupOverlay : public Component {
 public:
  struct Question {
    std::string title;
    std::string message;
    std::function<void(bool yes)> onAnswer;
  };

  /// The overlay's own layer and the depth of its camera (above the ad videos' 40).
  static constexpr int kLayer = 23;
  static constexpr int kCameraDepth = 60;

  static void Describe(ClassInfo<PopupOverlay>&) {}

  /// Asks `question` in the world's overlay, made when none is up.
  static void Ask(World& world, Question question);
  /// The overlay up now in `world`, or null.
  static PopupOverlay* Showing(const World& world);

  /// The question on screen.
  const Question& Current() const { return questions_.front(); }
  /// Answers the question on screen as its buttons do.
  void Answer(bool yes);

  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void ShowCurrent();

  std::deque<Question> questions_;
  int backCapture_ = -1;
};

}  // namespace lh
