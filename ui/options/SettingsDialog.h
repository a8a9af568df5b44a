#pragma once
// The settings dialog, opened by the gear buttons of the title, the map's top bar and the pause
// dialog: the music and effects volumes (sliders), full screen, the language, and the options that
// make the game easier to play: coins that collect themselves, reduced motion, colour-blind-safe
// highlights and the text size. Every choice is stored at once (core/PlayerOptions.h); the back
// key closes the dialog.
//
// Template "UI/Dialogs/SettingsDialog": sliders "MusicSlider" and "SoundSlider"; switch buttons
// named after the setting they flip ("Fullscreen", "AutoCollectCoins", "ReducedMotion",
// "ClearHighlights"), each with a child "Value" label showing On or Off; the language buttons
// "Language_en", "Language_de", "Language_es" and the text size buttons "TextScale_100",
// "TextScale_125", "TextScale_150", the chosen one of each row lit; a "CloseButton".

#include <string>

#include "engine/core/ClassInfo.h"
#include "ui/DialogController.h"

namespace lh {

class Entity;

class SettingsDialog : public DialogController {
 public:
  static constexpr const char* kTemplateName = "SettingsDialog";
  static constexpr const char* kFullscreen = "Fullscreen";
  static constexpr const char* kLanguagePrefix = "Language_";
  static constexpr const char* kTextScalePrefix = "TextScale_";
  /// The pictures of a row's chosen button and of the others.
  static constexpr const char* kChosenSprite = "Textures/UI/Buttons/button_small_green";
  static constexpr const char* kOtherSprite = "Textures/UI/Buttons/button_small_blue";

  static void Describe(ClassInfo<SettingsDialog>& c);
  void AssignObjects() override;
  void OnBegin() override;
  void OnDestroy() override;

  /// A switch button: flips the setting it is named after.
  void Switch_OnClick(Entity* button);
  /// A language button: stores its language.
  void Language_OnClick(Entity* button);
  /// A text size button: stores its size.
  void TextScale_OnClick(Entity* button);
  void CloseButton_OnClick();

 private:
  /// Shows every setting as it is now.
  void Show();
  bool SwitchIsOn(const std::string& name) const;
  /// Lights the button of `prefix` + `chosen` among the buttons of its row.
  void LightRow(const char* prefix, const std::string& chosen);

  int backCapture_ = -1;
  bool isClosing_ = false;
};

}  // namespace lh
