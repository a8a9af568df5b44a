#pragma once
// The battle's x1 / x2 button (and its key F). x2 doubles the speed of the battle's time on top of
// the time scale, so that pausing (scale 0) and resuming (scale 1) leave the choice alone; the
// dialogs and transitions run on real time and are not hurried. While a tutorial runs the battle
// goes at x1, so its steps read as they always did. The choice is remembered ("BattleSpeed").
//
// Replays are exact: a recording writes a speed line whenever the choice differs from what the
// script has said so far (so also at the start of a battle begun at x2), and a replay starts every
// battle at x1 and follows the script's speed lines, not the stored choice. A change takes effect
// from the next frame, the same in the recording and in its replay.
//
// Lives on the button in the battle HUD; outside the battle the speed is x1.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Label;

class BattleSpeed : public Component {
 public:
  /// The key that switches the speed.
  static constexpr const char* kKey = "F";

  /// The button's caption, "x1" or "x2" (child "Label").
  Handle<Label> speedLabel;

  static void Describe(ClassInfo<BattleSpeed>& c);
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// The player's choice: 1 or 2.
  int Chosen() const { return chosen_; }
  /// The button and the key: x1 becomes x2 and back; stored at once.
  void SpeedButton_OnClick();

 private:
  void Choose(int speed);
  int chosen_ = 1;
};

}  // namespace lh
