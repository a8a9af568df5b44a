#pragma once
// Plays the background music and the one-shot sound effects, and keeps the player's two switches
// (sound effects, music) in the plain preferences ("isSoundOn", "isBackgroundMusicOn": 1 on, 0 off,
// absent on). Lives for the whole run in the registry's Audio slot, so music carries on across scenes.
//
// Music plays on the first audio output of its entity, effects on the second; an entity with fewer
// outputs gets the missing ones. A switched-off output is muted, not stopped: music switched back on
// goes on where it is, and an effect started while sound is off becomes audible when it is switched on.
//
// Each group also has the player's volume (the settings' sliders, "MusicVolume" and "SoundVolume"
// in percent, absent 100): it multiplies the volume every track and effect is played at, and a
// switch turned off and on again brings its group back at that remembered volume.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class AudioController : public Component {
 public:
  static constexpr const char* kSoundKey = "isSoundOn";
  static constexpr const char* kMusicKey = "isBackgroundMusicOn";

  /// The output for music: one looping clip at a time.
  Handle<AudioSource> audioSource_Background;
  /// The output for effects: overlapping one-shots.
  Handle<AudioSource> audioSource_OneShot;
  /// Default effect volume, 0..1.
  float volumne = 1.0f;
  bool isSoundOn = true;
  bool isBackgroundMusicOn = true;
  /// The player's group volumes, 0..1.
  float musicVolume = 1;
  float soundVolume = 1;

  static void Describe(ClassInfo<AudioController>& c);
  void Awake() override;
  void Update() override;

  /// Plays the effect "Audios/Sounds/" + `soundName` once at `thisVolumne` (−1: `volumne`). A
  /// missing clip plays nothing.
  void PlaySound(const std::string& soundName, float thisVolumne);
  /// Cuts every effect playing now; later effects play normally.
  void StopSound();
  /// Plays "Audios/Musics/" + `musicName` looping from its start, at `thisVolumne` (−1: the output
  /// keeps its volume). With `startAgainIfPlaying` false nothing changes while that music plays.
  void PlayBackgroundMusic(const std::string& musicName, float thisVolumne, bool startAgainIfPlaying);
  void StopBackgroundMusic();

  void ToggleSound();
  void ToggleBackgroundMusic();
  void TurnOnSound();
  void TurnOffSound();
  void TurnOnBackgroundMusic();
  void TurnOffBackgroundMusic();
  /// Reads both switches and both volumes from the plain preferences.
  void ReadSetting();
  /// Sets and stores a group volume, 0..1 (kept in whole percent).
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);

 private:
  void Store(const char* key, bool on);
  /// Mutes each output exactly when its switch is off.
  void ApplySwitches();
  /// The volume the current track was asked for, before the player's music volume.
  float trackVolume_ = 1;
};

}  // namespace lh
