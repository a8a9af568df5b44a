/*
 * Finds, loads and plays clips, in one of two ways. With a device, SDL2_mixer does the playing; in
 * a silent run no device is opened, and channels_ and the music fields keep the books while
 * OnPhase counts the time. Find calls Ready, so the device or the silent channel table exists
 * before a caller gets a clip. Each effect started gets a new ticket, and a voice counts only
 * while its channel still holds that ticket; music is matched by its owner instead.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <SDL.h>

#include "engine/audio/ClipLength.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace lh {

AudioSystem::AudioSystem(const Resources& resources, AudioOutput output) : resources_(resources), output_(output) {}

namespace {

/// The mixer's functions. Loaded here: the device is open (and sounds exist) only once Ready() found them.
const MixerLibrary& Mixer() { return *MixerLibrary::Get(); }

/// The mixer volume of `volume` (0..kFullVolume) in a group mixed at `gain`.
int InGroup(int volume, float gain) {
  // Full volume 128 at gain 0.4 is 51.2, so the mixer gets 51; 64 gives 25.6, so 26.
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(volume) * gain)), 0, AudioSystem::kFullVolume);
}

}  // namespace

int AudioSystem::EffectsMixerVolume(int volume) { return InGroup(volume, kEffectsGain); }
int AudioSystem::MusicMixerVolume(int volume) { return InGroup(volume, kMusicGain); }

// The order matters: the post-mix hook goes first, since it is called with this object, and
// playback halts before the samples it reads are freed. The mixer closes after its clips are gone,
// and SDL's audio comes last.
AudioSystem::~AudioSystem() {
  if (open_) {
    if (limiter_) Mixer().setPostMix(nullptr, nullptr);
    Mixer().haltChannel(-1);
    Mixer().haltMusic();
  }
  for (auto& [path, clip] : clips_) {
    // A null entry is a remembered failed lookup.
    if (!clip) continue;
    if (clip->chunk) Mixer().freeChunk(clip->chunk);
    if (clip->music) Mixer().freeMusic(clip->music);
  }
  clips_.clear();
  if (open_) {
    Mixer().closeAudio();
    Mixer().quit();
  }
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::Open(bool dummy) {
  // SDL picks its driver when the subsystem starts, so the hint has to come first; override
  // priority lets it win over the environment variable.
  if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mixer().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Undoing the start here lets Ready try again with the dummy driver from a clean state.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sdlStarted_ = true;
  return true;
}

bool AudioSystem::Ready() {
  if (Silent()) {
    // A silent run needs only the table of channels, made on the first call.
    if (channels_.empty()) channels_.assign(kChannels, {});
    return true;
  }
  // The device is tried once; later calls return the same result, so the warnings below are not
  // repeated.
  if (tried_) return open_;
  tried_ = true;
  // This check has to precede any use of Mixer(), which dereferences the library unconditionally.
  if (const auto& mixer = MixerLibrary::Get(); !mixer) {
    Log::Warning("no audio, playing silently: " + mixer.Error());
    return false;
  }
  const bool dummy = output_ == AudioOutput::Dummy;
  open_ = Open(dummy);
  if (!open_ && !dummy) {
    Log::Info(std::string("no audio device, playing silently: ") + SDL_GetError());
    open_ = Open(true);
  }
  if (!open_) {
    Log::Warning(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  Mixer().init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
  Mixer().allocateChannels(kChannels);
  channels_.assign(kChannels, {});
  int rate = 0;
  Uint16 format = 0;
  int outputs = 0;
  if (Mixer().querySpec(&rate, &format, &outputs) && format == AUDIO_S16SYS) {
    // The limiter works on 16-bit samples, hence the format check. It is created before the hook
    // is installed, so the audio thread finds it ready.
    limiter_ = std::make_unique<OutputLimiter>(rate, outputs);
    Mixer().setPostMix(&AudioSystem::PostMix, this);
  } else {
    Log::Warning("the audio device takes no 16-bit samples: the mix plays without its limiter");
  }
  return true;
}

void AudioSystem::PostMix(void* self, std::uint8_t* stream, int length) {
  auto* system = static_cast<AudioSystem*>(self);
  if (!system->limiter_ || length <= 0) return;
  // The length is in bytes: 4096 bytes are 2048 samples, counting both channels of a stereo mix.
  system->limiter_->Process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

namespace {

// The first bytes every file of the format starts with.
bool HasSoundSignature(const std::filesystem::path& file, std::string_view extension) {
  std::ifstream in(file, std::ios::binary);
  char head[12] = {};
  in.read(head, sizeof head);
  // A file shorter than 12 bytes fails the read, but gcount still tells how many bytes arrived, so
  // only those are compared.
  const std::string_view bytes(head, static_cast<size_t>(in.gcount()));
  // The size test comes first because substr(8, 4) throws on fewer than 8 bytes.
  if (extension == ".wav") return bytes.size() == 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
  if (extension == ".ogg") return bytes.substr(0, 4) == "OggS";
  if (extension == ".flac") return bytes.substr(0, 4) == "fLaC";
  if (extension == ".mp3") {
    // An MP3 starts with an ID3 tag or directly with a frame, whose first 11 bits are all set:
    // 0xFF 0xFB passes, as 0xFB & 0xE0 is 0xE0.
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

// Both hits and misses are cached, so a missing path is searched and warned about once; a
// DataError leaves no entry, and the next lookup reads the file again. Clips sit behind
// unique_ptr, so the returned pointer stays valid until the system is destroyed, even when the map
// grows.
const AudioClip* AudioSystem::Find(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  if (Ready()) {
    // The first extension that exists wins: with both an .ogg and a .wav at the path, the .ogg is
    // used.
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
      if (Silent()) {
        // Nothing is decoded in a silent run; the length alone decides when a clip that does not
        // loop ends.
        const std::optional<double> seconds = ClipLength(file, extension);
        if (!seconds) throw DataError(file.string(), 0, "", "not a readable sound: " + std::string(SDL_GetError()));
        clip->seconds = *seconds;
        break;
      }
      if (clip->streamed) {
        clip->music = Mixer().loadMus(file.c_str());
      } else {
        // The final 1 makes the mixer close the SDL_RWops it is given.
        clip->chunk = Mixer().loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
      }
      if (!clip->music && !clip->chunk) {
        throw DataError(file.string(), 0, "", std::string("not a readable sound: ") + SDL_GetError());
      }
      break;
    }
    if (!clip) Log::Warning("no sound at " + std::string(path));
  }
  const AudioClip* result = clip.get();
  clips_.emplace(std::string(path), std::move(clip));
  return result;
}

bool AudioSystem::SilentlyPlaying(int channel) const {
  const ChannelUse& use = channels_[channel];
  // Ticket 0 marks an unused channel, which is why nextTicket_ starts at 1. A looping clip lasts
  // until it is stopped, any other until its remaining seconds run out.
  return use.ticket != 0 && (use.loop || use.left > 0);
}

AudioSystem::Voice AudioSystem::PlayEffect(const AudioClip& clip, bool loop, int volume, const void* owner) {
  if (Silent()) {
    if (clip.streamed) return {};
    // The lowest channel that is unused or has run out is taken, and its old entry is overwritten.
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
      if (SilentlyPlaying(channel)) continue;
      channels_[channel] = {owner, nextTicket_++, clip.seconds, loop, EffectsMixerVolume(volume)};
      return {channel, channels_[channel].ticket};
    }
    return {};
  }
  if (!open_ || !clip.chunk) return {};
  // The first −1 asks for any free channel, the last sets no time limit; the loop count is −1 for
  // endless and 0 for no repeat.
  const int channel = Mixer().playChannelTimed(-1, clip.chunk, loop ? -1 : 0, -1);
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return {};
  // A mixer channel keeps the volume of its last sound, so it is set for each new one.
  Mixer().volume(channel, EffectsMixerVolume(volume));
  // The new ticket ends older handles: once channel 3 holds ticket 9, a voice with channel 3 and
  // ticket 7 no longer counts as playing.
  channels_[channel] = {owner, nextTicket_++};
  return {channel, channels_[channel].ticket};
}

bool AudioSystem::IsPlaying(const Voice& voice) const {
  if ((!open_ && !Silent()) || voice.channel < 0 || voice.channel >= static_cast<int>(channels_.size())) return false;
  if (channels_[voice.channel].ticket != voice.ticket) return false;
  return Silent() ? SilentlyPlaying(voice.channel) : Mixer().playing(voice.channel) != 0;
}

void AudioSystem::SetVolume(const Voice& voice, int volume) {
  if (!IsPlaying(voice)) return;
  if (Silent()) {
    channels_[voice.channel].volume = EffectsMixerVolume(volume);
  } else {
    Mixer().volume(voice.channel, EffectsMixerVolume(volume));
  }
}

int AudioSystem::ChannelVolume(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return 0;
  // Passing −1 as the volume reads it without changing it.
  return Silent() ? channels_[channel].volume : open_ ? Mixer().volume(channel, -1) : 0;
}

int AudioSystem::MusicVolume() const { return Silent() ? musicVolume_ : open_ ? Mixer().volumeMusic(-1) : 0; }

void AudioSystem::Stop(const Voice& voice) {
  // Without this check, a source holding an old voice would cut off whatever now plays on that
  // channel.
  if (!IsPlaying(voice)) return;
  if (!Silent()) Mixer().haltChannel(voice.channel);
  channels_[voice.channel] = {};
}

bool AudioSystem::PlayMusic(const AudioClip& clip, bool loop, int volume, const void* owner) {
  if (Silent()) {
    if (!clip.streamed) return false;
    musicOwner_ = owner;
    music_ = &clip;
    musicAt_ = 0;
    musicLoop_ = loop;
    musicVolume_ = MusicMixerVolume(volume);
    return true;
  }
  if (!open_ || !clip.music) return false;
  Mixer().volumeMusic(MusicMixerVolume(volume));
  // The count here is of plays, so 1 means once, whereas the channel call in PlayEffect counts
  // repeats.
  if (Mixer().playMusic(clip.music, loop ? -1 : 1) != 0) {
    Log::Warning("cannot play " + clip.path + ": " + SDL_GetError());
    // After a failed start nobody owns the stream, so calls from the previous owner have no effect
    // either.
    musicOwner_ = nullptr;
    music_ = nullptr;
    return false;
  }
  musicOwner_ = owner;
  music_ = &clip;
  return true;
}

bool AudioSystem::IsMusicPlaying(const void* owner) const {
  // musicOwner_ is null while nobody owns the stream, so a null owner has to be turned away or it
  // would match.
  if (!owner || musicOwner_ != owner) return false;
  if (Silent()) return music_ && (musicLoop_ || musicAt_ < music_->seconds);
  return open_ && Mixer().playingMusic();
}

void AudioSystem::SetMusicVolume(const void* owner, int volume) {
  if (!owner || musicOwner_ != owner) return;
  if (Silent()) {
    musicVolume_ = MusicMixerVolume(volume);
  } else if (open_) {
    Mixer().volumeMusic(MusicMixerVolume(volume));
  }
}

void AudioSystem::StopMusic(const void* owner) {
  // A source that has lost the stream to another cannot stop the new owner's music.
  if ((!open_ && !Silent()) || !owner || musicOwner_ != owner) return;
  if (!Silent()) Mixer().haltMusic();
  musicOwner_ = nullptr;
  music_ = nullptr;
}

double AudioSystem::MusicPosition(const void* owner) const {
  if (!IsMusicPlaying(owner) || !music_) return -1;
  // The counted time runs on through loops, so it is wrapped: 65 seconds into a 60-second clip is
  // 5. A length of 0 gives 0, as fmod by zero is not a number.
  if (Silent()) return music_->seconds > 0 ? std::fmod(musicAt_, music_->seconds) : 0;
  return Mixer().getMusicPosition(music_->music);
}

void AudioSystem::OnPhase(World& world, FramePhase phase) {
  // With a device the mixer keeps time itself. A silent run counts once per frame, in the Render
  // phase, and stands still while the app is paused.
  if (!Silent() || paused_ || phase != FramePhase::Render) return;
  const double seconds = world.GetTime().UnscaledDeltaTime();
  for (ChannelUse& use : channels_) {
    if (use.ticket != 0 && !use.loop) use.left -= seconds;
  }
  if (music_) musicAt_ += seconds;
}

void AudioSystem::OnAppPause(World&, bool paused) {
  // Recorded before the device check because a silent run, which has no open device, relies on
  // this flag in OnPhase.
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mixer().pause(-1);
    Mixer().pauseMusic();
  } else {
    Mixer().resume(-1);
    Mixer().resumeMusic();
  }
}

void AudioSystem::OnAppQuit(World&) {
  if (Silent()) {
    // Emptying the entries sets each ticket to 0, so no voice handed out earlier counts as
    // playing; the number of channels stays.
    channels_.assign(channels_.size(), {});
    musicOwner_ = nullptr;
    music_ = nullptr;
  }
  if (!open_) return;
  // Only playback ends here; the clips and the device are released in the destructor.
  Mixer().haltChannel(-1);
  Mixer().haltMusic();
}

}  // namespace lh
