#pragma once
// The pause dialog of the battle: resume, back to the menus, replay, and the sound and music
// switches. The battle's time stands still from the pause button until resume; the dialog's own
// animations run on real time, so it opens and closes while the game is stopped. Each button closes
// the dialog first and acts once it has closed.
//
// The sound status label shows exactly while sound is on, the music status label exactly while
// the background music is on; each switch's struck-out "Off" picture exactly while it is off.

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Entity;

class PauseGameDialog : public DialogController {
 public:
  static constexpr const char* kSoundButtonName = "BGSoundButton";
  static constexpr const char* kMusicButtonName = "BGMusicButton";

  Handle<Entity> statusSoundLabel;
  Handle<Entity> statusMusicLabel;
  /// The "Off" pictures of the two switches.
  Handle<Entity> soundOff;
  Handle<Entity> musicOff;

  static void Describe(ClassInfo<PauseGameDialog>& c);
  void AssignObjects() override;
  void OnBegin() override { ShowAudioStatus(); }

  void ResumeButton_OnClick();
  void MenuButton_OnClick();
  void ReplayButton_OnClick();
  /// The dialog is on its way out: its buttons (and the back key) do nothing more.
  bool IsClosing() const { return isClosing_; }
  /// "BGSoundButton" switches the sound, "BGMusicButton" the music.
  void ChangeStatusAudioButton_OnClick(Entity* button);

 private:
  void ShowAudioStatus();
  /// Closes the dialog once, then runs `then`; a second press while it closes is dropped, so a
  /// quick second tap cannot both leave for the menu and replay.
  void CloseThen(void (*then)());

  bool isClosing_ = false;
};

}  // namespace lh
