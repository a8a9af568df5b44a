#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lh {

AudioSystem::AudioSystem(const Resources& resources, bool dummyDevice)
    : resources_(resources), dummyDevice_(dummyDevice) {}

namespace {

/// The mixer volume of `volume` (0..kFullVolume) in a group mixed at `gain`.
int InGroup(int volume, float gain) {
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(volume) * gain)), 0, AudioSystem::kFullVolume);
}

}  // namespace

int AudioSystem::EffectsMixerVolume(int volume) { return InGroup(volume, kEffectsGain); }
int AudioSystem::MusicMixerVolume(int volume) { return InGroup(volume, kMusicGain); }

AudioSystem::~AudioSystem() {
  if (open_) {
    if (limiter_) Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [path, clip] : clips_) {
    if (!clip) continue;
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
    if (clip->music) Mix_FreeMusic(clip->music);
  }
  clips_.clear();
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::Open(bool dummy) {
  if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sdlStarted_ = true;
  return true;
}

bool AudioSystem::Ready() {
  if (tried_) return open_;
  tried_ = true;
  open_ = Open(dummyDevice_);
  if (!open_ && !dummyDevice_) {
    Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
    open_ = Open(true);
  }
  if (!open_) {
    Log::Warning(std::string("no audio: ") + Mix_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
  Mix_AllocateChannels(kChannels);
  channels_.assign(kChannels, {});
  int rate = 0;
  Uint16 format = 0;
  int outputs = 0;
  if (Mix_QuerySpec(&rate, &format, &outputs) && format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<OutputLimiter>(rate, outputs);
    Mix_SetPostMix(&AudioSystem::PostMix, this);
  } else {
    Log::Warning("the audio device takes no 16-bit samples: the mix plays without its limiter");
  }
  return true;
}

void AudioSystem::PostMix(void* self, std::uint8_t* stream, int length) {
  auto* system = static_cast<AudioSystem*>(self);
  if (!system->limiter_ || length <= 0) return;
  system->limiter_->Process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

namespace {

// The first bytes every file of the format starts with.
bool HasSoundSignature(const std::filesystem::path& file, std::string_view extension) {
  std::ifstream in(file, std::ios::binary);
  char head[12] = {};
  in.read(head, sizeof head);
  const std::string_view bytes(head, static_cast<size_t>(in.gcount()));
  if (extension == ".wav") return bytes.size() == 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
  if (extension == ".ogg") return bytes.substr(0, 4) == "OggS";
  if (extension == ".flac") return bytes.substr(0, 4) == "fLaC";
  if (extension == ".mp3") {
    return bytes.substr(0, 3) == "ID3" ||
           (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0);
  }
  return false;
}

}  // namespace

std::string AudioSystem::DriverName() const {
  const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

const AudioClip* AudioSystem::Find(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  if (Ready()) {
    for (const char* extension : {".ogg", ".wav", ".flac", ".mp3"}) {
      if (!resources_.Exists(path, extension)) continue;
      const std::filesystem::path file = resources_.FileOf(path, extension);
      clip = std::make_unique<AudioClip>();
      clip->path = std::string(path);
      const size_t slash = path.rfind('/');
      clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
      clip->streamed = path.starts_with(streamedFolder_);
      // Refuse a file whose first bytes do not name its format before the mixer sees it: the
      // mixer's own failure path for such files loses memory.
      if (!HasSoundSignature(file, extension)) {
        throw DataError(file.string(), 0, "", std::string("not a readable sound: the file is not ") + (extension + 1));
      }
      if (clip->streamed) {
        clip->music = Mix_LoadMUS(file.c_str());
      } else {
        clip->chunk = Mix_LoadWAV(file.c_str());
      }
      if (!clip->music && !clip->chunk) {
        throw DataError(file.string(), 0, "", std::string("not a readable sound: ") + Mix_GetError());
      }
      break;
    }
    if (!clip) Log::Warning("no sound at " + std::string(path));
  }
  const AudioClip* result = clip.get();
  clips_.emplace(std::string(path), std::move(clip));
  return result;
}

AudioSystem::Voice AudioSystem::PlayEffect(const AudioClip& clip, bool loop, int volume, const void* owner) {
  if (!open_ || !clip.chunk) return {};
  const int channel = Mix_PlayChannel(-1, clip.chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return {};
  Mix_Volume(channel, EffectsMixerVolume(volume));
  channels_[channel] = {owner, nextTicket_++};
  return {channel, channels_[channel].ticket};
}

bool AudioSystem::IsPlaying(const Voice& voice) const {
  if (!open_ || voice.channel < 0 || voice.channel >= static_cast<int>(channels_.size())) return false;
  return channels_[voice.channel].ticket == voice.ticket && Mix_Playing(voice.channel);
}

void AudioSystem::SetVolume(const Voice& voice, int volume) {
  if (IsPlaying(voice)) Mix_Volume(voice.channel, EffectsMixerVolume(volume));
}

void AudioSystem::Stop(const Voice& voice) {
  if (!IsPlaying(voice)) return;
  Mix_HaltChannel(voice.channel);
  channels_[voice.channel] = {};
}

bool AudioSystem::PlayMusic(const AudioClip& clip, bool loop, int volume, const void* owner) {
  if (!open_ || !clip.music) return false;
  Mix_VolumeMusic(MusicMixerVolume(volume));
  if (Mix_PlayMusic(clip.music, loop ? -1 : 1) != 0) {
    Log::Warning("cannot play " + clip.path + ": " + Mix_GetError());
    musicOwner_ = nullptr;
    music_ = nullptr;
    return false;
  }
  musicOwner_ = owner;
  music_ = &clip;
  return true;
}

bool AudioSystem::IsMusicPlaying(const void* owner) const {
  return open_ && owner && musicOwner_ == owner && Mix_PlayingMusic();
}

void AudioSystem::SetMusicVolume(const void* owner, int volume) {
  if (open_ && owner && musicOwner_ == owner) Mix_VolumeMusic(MusicMixerVolume(volume));
}

void AudioSystem::StopMusic(const void* owner) {
  if (!open_ || !owner || musicOwner_ != owner) return;
  Mix_HaltMusic();
  musicOwner_ = nullptr;
  music_ = nullptr;
}

double AudioSystem::MusicPosition(const void* owner) const {
  if (!IsMusicPlaying(owner) || !music_) return -1;
  return Mix_GetMusicPosition(music_->music);
}

void AudioSystem::OnAppPause(World&, bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void AudioSystem::OnAppQuit(World&) {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

}  // namespace lh
