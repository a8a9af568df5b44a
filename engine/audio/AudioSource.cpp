/*
 * Plays one main clip and overlapping one-shots through the AudioSystem, which is looked up on
 * first need and may be absent. Play and PlayOneShot start sounds at the level MixerVolume works
 * out; Sync, run in LateUpdate and by the volume and mute setters, passes later changes on to the
 * running voices. Effects are followed by their voice, music by this object as owner of the one
 * stream.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace lh {

void AudioSource::Describe(ClassInfo<AudioSource>& c) {
  c.Field("clip", &AudioSource::clipPath);
  c.Field("loop", &AudioSource::loop);
  c.Field("volume", &AudioSource::volume);
  c.Field("mute", &AudioSource::mute);
  c.Field("playOnAwake", &AudioSource::playOnAwake);
}

AudioSystem* AudioSource::System() {
  if (!system_) system_ = GetWorld().GetSystem<AudioSystem>();
  return system_;
}

void AudioSource::Awake() {
  // A clip already set from code wins over the path.
  if (!clipPath.empty() && !clip_) SetClip(clipPath);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::LateUpdate() { Sync(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  // Only the main clip is stopped here; one-shots play on.
  if (IsPlaying()) {
    if (mainIsMusic_) {
      System()->StopMusic(this);
    } else {
      System()->Stop(main_.voice);
    }
  }
  main_ = {};
  clip_ = clip;
}

void AudioSource::SetClip(std::string_view path) {
  AudioSystem* system = System();
  SetClip(system ? system->Find(path) : nullptr);
}

int AudioSource::MixerVolume(float scale) const {
  // Muting gives volume 0 instead of stopping, so a muted clip keeps its position. Otherwise
  // volume 0.5 at scale 0.5 gives 0.25 × 128 = 32.
  if (mute) return 0;
  const float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
  return static_cast<int>(std::lround(v * AudioSystem::kFullVolume));
}

void AudioSource::Play() {
  AudioSystem* system = System();
  if (!system || !clip_) return;
  Sync();
  // mainIsMusic_ still describes the clip started last, so the old sound has to be stopped before
  // the flag is overwritten below.
  if (mainIsMusic_) system->StopMusic(this);
  else system->Stop(main_.voice);
  main_ = {{}, clip_, 1};
  mainIsMusic_ = clip_->streamed;
  if (mainIsMusic_) {
    system->PlayMusic(*clip_, loop, MixerVolume(1), this);
  } else {
    main_.voice = system->PlayEffect(*clip_, loop, MixerVolume(1), this);
  }
}

void AudioSource::Stop() {
  AudioSystem* system = System();
  if (!system) return;
  if (mainIsMusic_) system->StopMusic(this);
  else system->Stop(main_.voice);
  main_ = {};
  for (const Voice& v : oneShots_) system->Stop(v.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  if (!system_ || !main_.clip) return false;
  // Another source that takes the music stream becomes its owner, and this one then counts as not
  // playing.
  return mainIsMusic_ ? system_->IsMusicPlaying(this) : system_->IsPlaying(main_.voice);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  AudioSystem* system = System();
  if (!system || !clip) return;
  Sync();
  const AudioSystem::Voice voice = system->PlayEffect(*clip, false, MixerVolume(volumeScale), this);
  // Channel −1 means nothing was started, so there is no voice to follow.
  if (voice.channel >= 0) oneShots_.push_back({voice, clip, volumeScale});
}

void AudioSource::SetVolume(float value) {
  volume = value;
  Sync();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  Sync();
}

void AudioSource::Sync() {
  if (!system_) return;
  // Finished one-shots are dropped before the early return below; otherwise the list would grow
  // for as long as the volume stays the same.
  std::erase_if(oneShots_, [&](const Voice& v) { return !system_->IsPlaying(v.voice); });
  if (volume == syncedVolume_ && mute == syncedMute_) return;
  syncedVolume_ = volume;
  syncedMute_ = mute;
  if (main_.clip) {
    if (mainIsMusic_) system_->SetMusicVolume(this, MixerVolume(1));
    else system_->SetVolume(main_.voice, MixerVolume(1));
  }
  for (const Voice& v : oneShots_) system_->SetVolume(v.voice, MixerVolume(v.scale));
}

std::vector<AudioSource::Playing> AudioSource::PlayingEffects() const {
  std::vector<Playing> playing;
  if (!system_) return playing;
  if (main_.clip && !mainIsMusic_ && system_->IsPlaying(main_.voice))
    playing.push_back({main_.voice.channel, main_.clip, 1});
  for (const Voice& v : oneShots_) {
    if (system_->IsPlaying(v.voice)) playing.push_back({v.voice.channel, v.clip, v.scale});
  }
  return playing;
}

double AudioSource::MusicPosition() const {
  return system_ && mainIsMusic_ ? system_->MusicPosition(this) : -1;
}

}  // namespace lh
