#pragma once
// The audio device and the clips of the resource store, over SDL2_mixer. Clips are looked up by path
// and kept (a lookup after the first is a hash lookup); clips under the music folder ("Audios/Musics")
// are streamed, every other clip is decoded once. The device opens when the first clip is looked up.
// Headless runs use SDL's dummy audio driver, and so does a run where no real device opens: the same
// code runs, only nothing is heard.
//
// Effects play on mixer channels that the audio sources own for as long as they play; there is one
// music stream, owned by the source that started it last. While the app is in the background every
// channel and the music are paused.
//
// The mix has headroom: effects and music are summed at their group gains, well below full scale,
// and the output limiter (OutputLimiter.h) gives the level back and keeps every sample below full
// scale, so a busy battle never clips and the music stays under the effects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OutputLimiter.h"
#include "engine/core/WorldSystem.h"

namespace lh {

class Resources;

class AudioSystem : public WorldSystem {
 public:
  /// Mixer channels for overlapping effects.
  static constexpr int kChannels = 48;
  /// Mixer volume of full volume.
  static constexpr int kFullVolume = 128;
  /// Share of a source's volume each group is mixed at, leaving headroom for the sum.
  static constexpr float kEffectsGain = 0.4f;
  static constexpr float kMusicGain = 0.4f;
  /// The mixer volume of an effect or of the music played at `volume` (0..kFullVolume).
  static int EffectsMixerVolume(int volume);
  static int MusicMixerVolume(int volume);

  /// `dummyDevice`: use SDL's dummy driver (headless runs, tests).
  AudioSystem(const Resources& resources, bool dummyDevice);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Opens the device on first use; false (logged once) when there is none at all.
  bool Ready();
  /// Name of the audio driver in use, empty before the device is open.
  std::string DriverName() const;

  /// The clip at `path` (.ogg, .wav, .flac or .mp3), or null (warned once) when there is none.
  /// An unreadable file raises DataError.
  const AudioClip* Find(std::string_view path);

  /// A voice: a channel playing a clip for an owner. `ticket` tells a later voice on the same
  /// channel apart.
  struct Voice {
    int channel = -1;
    std::uint64_t ticket = 0;
  };
  /// Starts an effect clip on a free channel at `volume` (0..kFullVolume); channel −1 when none is
  /// free or the clip is music.
  Voice PlayEffect(const AudioClip& clip, bool loop, int volume, const void* owner);
  /// The voice is still playing for its owner.
  bool IsPlaying(const Voice& voice) const;
  void SetVolume(const Voice& voice, int volume);
  void Stop(const Voice& voice);

  /// Starts a music clip on the stream, taking it from its previous owner.
  bool PlayMusic(const AudioClip& clip, bool loop, int volume, const void* owner);
  bool IsMusicPlaying(const void* owner) const;
  void SetMusicVolume(const void* owner, int volume);
  void StopMusic(const void* owner);
  /// Seconds into the playing music, or −1.
  double MusicPosition(const void* owner) const;

  void OnAppPause(World& world, bool paused) override;
  void OnAppQuit(World& world) override;

 private:
  struct ChannelUse {
    const void* owner = nullptr;
    std::uint64_t ticket = 0;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  bool Open(bool dummy);
  /// The mixer's last stage, on the audio thread: the output limiter over the mixed buffer.
  static void PostMix(void* self, std::uint8_t* stream, int length);

  const Resources& resources_;
  bool dummyDevice_;
  bool tried_ = false;
  bool open_ = false;
  bool sdlStarted_ = false;
  std::string streamedFolder_ = "Audios/Musics/";
  std::unordered_map<std::string, std::unique_ptr<AudioClip>, StringHash, std::equal_to<>> clips_;
  std::vector<ChannelUse> channels_;
  std::uint64_t nextTicket_ = 1;
  const void* musicOwner_ = nullptr;
  const AudioClip* music_ = nullptr;
  /// Runs on the audio thread only, once the device is open.
  std::unique_ptr<OutputLimiter> limiter_;
};

}  // namespace lh
