/*
 * Links the switches to the audio controller: Toggle picks the channel by the button's name, and
 * ShowCrosses redraws the crosses from the controller's flags, so callers run it after a toggle.
 */
#include "ui/menu/MenuAudio.h"

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"

namespace lh::MenuAudio {
namespace {

void ShowCross(Entity* button, bool off) {
  if (!button) return;
  if (Entity* cross = button->FindChild("X")) cross->SetActive(off);
}

}  // namespace

void Toggle(const Entity* button) {
  AudioController* audio = Master::Audio.Get();
  if (!audio || !button) return;
  if (button->Name() == "Sound") audio->ToggleSound();
  if (button->Name() == "Music") audio->ToggleBackgroundMusic();
}

void ShowCrosses(Entity* sound, Entity* music) {
  const AudioController* audio = Master::Audio.Get();
  // Without an audio controller both crosses are hidden.
  ShowCross(sound, audio && !audio->isSoundOn);
  ShowCross(music, audio && !audio->isBackgroundMusicOn);
}

}  // namespace lh::MenuAudio
