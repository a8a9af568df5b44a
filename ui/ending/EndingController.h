#pragma once
// The ending story after the last level is won: the screen fades to black over 5 s, then the story
// panels under "Sequences" are shown one at a time, each fading in over 2 s; the "next" button works
// only once a panel is fully in, and after the last panel the title scene loads. It pays nothing
// and writes nothing.
//
// Timeline for three panels: black 0–5 s; panel 1 fades in from 5.6 s and the button works from
// 7.6 s; each tap fades the panel out (0.5 s) and the next in from 0.6 s after the tap; the tap on
// the last panel loads the title 0.6 s later.

#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Panel;

class EndingController : public Component {
 public:
  static constexpr const char* kTemplate = "UI/Ending";
  /// Seconds of the black fade, of a panel's fade in and out, and of the pause between panels.
  static constexpr float kBlackFadeTime = 5.0f;
  static constexpr float kPanelFadeInTime = 2.0f;
  static constexpr float kPanelFadeOutTime = 0.5f;
  static constexpr float kPauseTime = 0.6f;

  Handle<Panel> blackPanel;
  Handle<Entity> blockTouch;
  Handle<Entity> nextButton;
  std::vector<Handle<Panel>> listSequences;
  /// Index of the panel on show; −1 until the sequence starts.
  int currentSequenceIndex = -1;
  bool isCanClickNext = false;

  static void Describe(ClassInfo<EndingController>& c);

  /// Creates the ending from its template under the scene's "UI Root" (at the top when there is
  /// none).
  static void StartEnding();

  void Awake() override;
  void Start() override;

  void StartEndingFirst();
  void ShowSequence();
  void NextButton_OnClick();

 private:
  void AssignObjects();
  /// The end of the pause between panels: the next panel fades in, or the title loads.
  void ShowCurrent();
};

}  // namespace lh
