#pragma once
// The screen controller of the title scene: play (into the menu behind the door curtain), rate,
// more games, exit, and the sound and music switches, each showing its "X" cross while off.
//
// This desktop build takes the phone path of the game's Android release: "Rate" opens the in-game
// rating popup and "More" asks which promoted game is installed before opening a store page.

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/UIController.h"
#include "ui/menu/IsDialogShown.h"

namespace lh {

class Entity;

class UIControllerFirstMenu : public UIController {
 public:
  /// Seconds of each half of the door curtain into the menu, and the closed wait.
  static constexpr float kTransitionTime = 0.6f;
  static constexpr float kTransitionDelay = 0.2f;

  /// The entities "Sound" and "Music"; each has a child "X".
  Handle<Entity> soundTexture;
  Handle<Entity> musicTexture;

  static void Describe(ClassInfo<UIControllerFirstMenu>& c);

  void OnCreate() override;
  void OnBegin() override;
  /// The phone's back key on the title asks whether to leave the game, unless a dialog (that
  /// question among them) is already shown.
  void OnBack() override {
    if (!IsDialogShown()) OpenExitDialog();
  }

  /// "Button_Play", "Button_Rate", "Button_More", "Button_Exit".
  void Button_OnClick(Entity* button);
  /// "Sound" switches the sound, "Music" the background music.
  void ToggleAudioSettingButton_OnClick(Entity* button);
  /// Shows each "X" cross while its channel is off.
  void SetSettings();


 private:
  void OpenRatingPopup();
  void OpenMoreGames();
  void OpenExitDialog();
};

}  // namespace lh
