/*
 * Drives two audio outputs, one for music and one for effects, from the switches and group volumes
 * held in public fields. Awake finds or makes the outputs, loads the stored settings and applies
 * them, in that order. From then on Update pushes the fields to the outputs again on every call,
 * so a switch method only has to flip its flag and store it. The volume setters store their value
 * and also apply it at once.
 */
#include "core/AudioController.h"

#include <algorithm>
#include <cmath>

#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"

namespace lh {

void AudioController::Describe(ClassInfo<AudioController>& c) {
  c.Field("audioSource_Background", &AudioController::audioSource_Background);
  c.Field("audioSource_OneShot", &AudioController::audioSource_OneShot);
  c.Field("volumne", &AudioController::volumne);
}

void AudioController::Awake() {
  GetEntity().KeepOnSceneLoad();
  // The first controller to awake keeps the slot; a later one does not replace it.
  if (!Master::Audio) Master::Audio = this;
  // If either handle is empty, both are reassigned by position, even one that was already set.
  if (!audioSource_Background || !audioSource_OneShot) {
    auto outputs = GetEntity().GetComponents<AudioSource>();
    while (outputs.size() < 2) outputs.push_back(&GetEntity().AddComponent<AudioSource>());
    audioSource_Background = outputs[0];
    audioSource_OneShot = outputs[1];
  }
  // Must come before ApplySwitches, which overwrites the output's volume with the product; read
  // afterwards, the player's volume would be counted twice.
  if (AudioSource* music = audioSource_Background.Get()) trackVolume_ = music->volume;
  ReadSetting();
  ApplySwitches();
}

void AudioController::Update() { ApplySwitches(); }

void AudioController::ApplySwitches() {
  if (AudioSource* music = audioSource_Background.Get()) {
    music->SetMute(!isBackgroundMusicOn);
    // Computed from the remembered track volume, not from the output's present one, so repeated
    // calls do not compound: 0.8 at a player volume of 0.5 gives 0.4 every time.
    music->SetVolume(trackVolume_ * musicVolume);
  }
  if (AudioSource* effects = audioSource_OneShot.Get()) {
    effects->SetMute(!isSoundOn);
    // Skipped only when both values are already 1. Going back from 0.5 to 1 still writes, because
    // the output then holds 0.5.
    if (soundVolume != 1 || effects->volume != 1) effects->SetVolume(soundVolume);
  }
}

void AudioController::PlaySound(const std::string& soundName, float thisVolumne) {
  AudioSource* effects = audioSource_OneShot.Get();
  auto* system = GetWorld().GetSystem<AudioSystem>();
  if (!effects || !system) return;
  const AudioClip* clip = system->Find("Audios/Sounds/" + soundName);
  if (!clip) return;
  // Only exactly -1 selects the default; 0 is taken as a real volume and plays silently.
  effects->PlayOneShot(clip, thisVolumne == -1 ? volumne : thisVolumne);
}

void AudioController::StopSound() {
  if (AudioSource* effects = audioSource_OneShot.Get()) effects->Stop();
}

void AudioController::PlayBackgroundMusic(const std::string& musicName, float thisVolumne, bool startAgainIfPlaying) {
  AudioSource* music = audioSource_Background.Get();
  auto* system = GetWorld().GetSystem<AudioSystem>();
  if (!music || !system) return;
  const std::string path = "Audios/Musics/" + musicName;
  // The request is ignored only while the same path is really playing; a stopped track or another
  // path goes on to start from here.
  if (!startAgainIfPlaying && music->IsPlaying() && music->Clip() && music->Clip()->path == path) return;
  music->SetClip(system->Find(path));
  music->SetLoop(true);
  // With -1 the volume asked for by the previous track carries over to this one.
  if (thisVolumne != -1) trackVolume_ = thisVolumne;
  music->SetVolume(trackVolume_ * musicVolume);
  music->Play();
}

void AudioController::StopBackgroundMusic() {
  if (AudioSource* music = audioSource_Background.Get()) music->Stop();
}

void AudioController::ToggleSound() { isSoundOn ? TurnOffSound() : TurnOnSound(); }

void AudioController::ToggleBackgroundMusic() { isBackgroundMusicOn ? TurnOffBackgroundMusic() : TurnOnBackgroundMusic(); }

void AudioController::TurnOnSound() {
  isSoundOn = true;
  Store(kSoundKey, true);
}

void AudioController::TurnOffSound() {
  isSoundOn = false;
  Store(kSoundKey, false);
}

void AudioController::TurnOnBackgroundMusic() {
  isBackgroundMusicOn = true;
  Store(kMusicKey, true);
}

void AudioController::TurnOffBackgroundMusic() {
  isBackgroundMusicOn = false;
  Store(kMusicKey, false);
}

// Saves at once, so each switch change is written out by itself; without a preferences system the
// change lasts only in the fields.
void AudioController::Store(const char* key, bool on) {
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  if (!prefs) return;
  prefs->Prefs().Plain().SetInt(key, on ? 1 : 0);
  prefs->Prefs().Plain().Save();
}

void AudioController::ReadSetting() {
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  if (!prefs) return;
  // An absent key reads as 1, hence on; any stored value other than 1 counts as off.
  isSoundOn = prefs->Prefs().Plain().GetInt(kSoundKey, 1) == 1;
  isBackgroundMusicOn = prefs->Prefs().Plain().GetInt(kMusicKey, 1) == 1;
  musicVolume = static_cast<float>(PlayerOptions::MusicVolume(GetWorld())) / 100;
  soundVolume = static_cast<float>(PlayerOptions::SoundVolume(GetWorld())) / 100;
}

void AudioController::SetMusicVolume(float volume) {
  // Clamped, then rounded to a whole percent, so the field matches what is stored: 0.456 becomes
  // 46 and then 0.46, and 1.7 becomes 100.
  const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100));
  musicVolume = static_cast<float>(percent) / 100;
  PlayerOptions::SetMusicVolume(GetWorld(), percent);
  ApplySwitches();
}

void AudioController::SetSoundVolume(float volume) {
  const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100));
  soundVolume = static_cast<float>(percent) / 100;
  PlayerOptions::SetSoundVolume(GetWorld(), percent);
  ApplySwitches();
}

}  // namespace lh
