#pragma once
// An audio output on an entity: one main clip (played, looped, stopped) and any number of
// overlapping one-shots, all at the output's volume, silenced but kept running while muted. A music
// clip plays on the mixer's one music stream; effects play on channels of their own.
//
//   <AudioSource clip="Audios/Musics/bg_menu" loop="true" volume="0.8" playOnAwake="true"/>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class AudioSource : public Component {
 public:
  /// Resource path of the main clip; looked up when the component wakes.
  std::string clipPath;
  bool loop = false;
  /// 0..1
  float volume = 1;
  bool mute = false;
  /// Play the main clip when the component starts.
  bool playOnAwake = false;

  static void Describe(ClassInfo<AudioSource>& c);
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  const AudioClip* Clip() const { return clip_; }
  /// Sets the main clip; a clip that was playing stops.
  void SetClip(const AudioClip* clip);
  /// Looks the clip up by path (null, logged, when missing) and sets it.
  void SetClip(std::string_view path);

  /// Plays the main clip from its start (stopping it first when it plays).
  void Play();
  /// Stops the main clip and every one-shot.
  void Stop();
  /// The main clip is playing (muted or not).
  bool IsPlaying() const;
  /// Plays `clip` once over whatever plays, at `volumeScale` × the output's volume.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);

  void SetVolume(float value);
  void SetMute(bool value);
  void SetLoop(bool value) { loop = value; }

  /// An effect this output is playing: the mixer channel and the volume it was asked for (0..1,
  /// before the output's volume and mute).
  struct Playing {
    int channel;
    const AudioClip* clip;
    float scale;
  };
  /// The main clip (when it is an effect) and the one-shots still playing.
  std::vector<Playing> PlayingEffects() const;
  /// Seconds into the main clip when it is music, or −1.
  double MusicPosition() const;

 private:
  struct Voice {
    AudioSystem::Voice voice;
    const AudioClip* clip;
    float scale;
  };
  AudioSystem* System();
  int MixerVolume(float scale) const;
  /// Brings the volume of every playing voice in line with the fields; forgets finished voices.
  void Sync();

  const AudioClip* clip_ = nullptr;
  AudioSystem* system_ = nullptr;
  Voice main_{};
  bool mainIsMusic_ = false;
  std::vector<Voice> oneShots_;
  float syncedVolume_ = -1;
  bool syncedMute_ = false;
};

}  // namespace lh
