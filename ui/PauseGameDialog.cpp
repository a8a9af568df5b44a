/*
 * Connects the pause dialog's buttons to the battle and the audio controller. Resume, menu and
 * replay share CloseThen, which closes the dialog and runs the chosen action afterwards. The audio
 * switches act at once, leave the dialog open and redraw their state from the controller.
 */
#include "ui/PauseGameDialog.h"

#include "battle/GameplayController.h"
#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"

namespace lh {

void PauseGameDialog::Describe(ClassInfo<PauseGameDialog>& c) {
  c.Inherit<DialogController>();
  c.Message("ResumeButton_OnClick", &PauseGameDialog::ResumeButton_OnClick);
  c.Message("MenuButton_OnClick", &PauseGameDialog::MenuButton_OnClick);
  c.Message("ReplayButton_OnClick", &PauseGameDialog::ReplayButton_OnClick);
  c.Message("ChangeStatusAudioButton_OnClick", &PauseGameDialog::ChangeStatusAudioButton_OnClick);
}

void PauseGameDialog::AssignObjects() {
  statusSoundLabel = Master::GetChildByName(&GetEntity(), "StatusSoundLabel");
  statusMusicLabel = Master::GetChildByName(&GetEntity(), "StatusMusicLabel");
  // Both switches name their picture "Off", so each is searched for under its own button.
  soundOff = Master::GetChildByName(Master::GetChildByName(&GetEntity(), kSoundButtonName), "Off");
  musicOff = Master::GetChildByName(Master::GetChildByName(&GetEntity(), kMusicButtonName), "Off");
}

// Without an audio controller both count as off: the labels hide and the "Off" pictures show.
void PauseGameDialog::ShowAudioStatus() {
  const AudioController* audio = Master::Audio.Get();
  const bool soundOn = audio && audio->isSoundOn;
  const bool musicOn = audio && audio->isBackgroundMusicOn;
  if (Entity* label = statusSoundLabel.Get()) label->SetActive(soundOn);
  if (Entity* label = statusMusicLabel.Get()) label->SetActive(musicOn);
  if (Entity* off = soundOff.Get()) off->SetActive(!soundOn);
  if (Entity* off = musicOff.Get()) off->SetActive(!musicOn);
}

void PauseGameDialog::CloseThen(void (*then)()) {
  // The flag is set before Close and is not reset here, so the first button pressed wins and later
  // presses make no sound either.
  if (isClosing_) return;
  isClosing_ = true;
  Master::PlaySoundButtonClick();
  Close([then] { then(); });
}

void PauseGameDialog::ResumeButton_OnClick() {
  CloseThen([] {
    // The controller is looked up when the close has finished, not at the press, so one that is
    // gone by then is skipped.
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->ResumeGame();
  });
}

void PauseGameDialog::MenuButton_OnClick() {
  CloseThen([] {
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->GoToMenu();
  });
}

void PauseGameDialog::ReplayButton_OnClick() {
  CloseThen([] {
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->ReplayGame();
  });
}

void PauseGameDialog::ChangeStatusAudioButton_OnClick(Entity* button) {
  Master::PlaySoundButtonClick();
  AudioController* audio = Master::Audio.Get();
  if (audio && button) {
    // The pressed entity's name selects the switch, so renaming a button in the template requires
    // changing its constant too. Another name toggles nothing.
    if (button->Name() == kSoundButtonName) audio->ToggleSound();
    if (button->Name() == kMusicButtonName) audio->ToggleBackgroundMusic();
  }
  ShowAudioStatus();
}

}  // namespace lh
