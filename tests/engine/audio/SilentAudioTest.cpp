// The audio output without a device (headless runs): no audio subsystem starts, and the game's audio
// logic runs as on the mixer: volumes, one-shots, the music stream and its owner, clips that end
// after their length on the unscaled clock, and the background pause.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>

#include "engine/audio/ClipLength.h"
#include "engine/core/DataError.h"
#include "tests/engine/audio/AudioWorld.h"

namespace lh::test {
namespace {

// The same steps on SDL's dummy driver and without a device give the same answers.
class EitherOutputTest : public ::testing::TestWithParam<AudioOutput>, public AudioWorld {
 protected:
  EitherOutputTest() : AudioWorld(GetParam()) {}
  /// The mixer volume of an effect asked for at `volume` (its group's share of it).
  static int Mixer(int volume) { return AudioSystem::EffectsMixerVolume(volume); }
};

TEST_P(EitherOutputTest, OneShotsAndTheMainClipFollowTheOutputsVolumeAndMute) {
  AudioSource& source = AddSource("Effects", "Audios/Sounds/snd_long");
  source.loop = true;
  source.Play();
  source.PlayOneShot(audio->Find("Audios/Sounds/UnitShoots/snd_unitShoot_01"), 0.5f);
  EXPECT_EQ(Volumes(source), (std::vector<int>{Mixer(128), Mixer(64)}));
  source.SetVolume(0.5f);
  EXPECT_EQ(Volumes(source), (std::vector<int>{Mixer(64), Mixer(32)}));
  source.SetMute(true);
  EXPECT_EQ(Volumes(source), (std::vector<int>{0, 0}));
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.PlayingEffects().empty());
}

TEST_P(EitherOutputTest, MusicStreamBelongsToTheOutputThatStartedItLast) {
  AudioSource& first = AddSource("Menu music", "Audios/Musics/bg_theme");
  AudioSource& second = AddSource("Battle music", "Audios/Musics/bg_other");
  first.Play();
  second.Play();
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(second.PlayingEffects().empty());  // music is no effect channel
  second.SetVolume(0.25f);
  EXPECT_EQ(audio->MusicVolume(), AudioSystem::MusicMixerVolume(32));
  first.Stop();
  EXPECT_TRUE(second.IsPlaying());
  world->DestroyNow(second.GetEntity());
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_EQ(first.MusicPosition(), -1);
}

TEST_P(EitherOutputTest, ClipsAreFoundOnceAndBrokenFilesAreDataErrors) {
  const AudioClip* effect = audio->Find("Audios/Sounds/snd_long");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(audio->Find("Audios/Sounds/snd_long"), effect);
  EXPECT_TRUE(audio->Find("Audios/Musics/bg_theme")->streamed);
  EXPECT_EQ(audio->Find("Audios/Sounds/snd_missing"), nullptr);
  std::ofstream(folder.Path() / "Audios/Sounds/snd_broken.wav") << "RIFF0000WAVEnot a sound";
  EXPECT_THROW(audio->Find("Audios/Sounds/snd_broken"), DataError);
}

INSTANTIATE_TEST_SUITE_P(Audio, EitherOutputTest, ::testing::Values(AudioOutput::Dummy, AudioOutput::None),
                         [](const ::testing::TestParamInfo<AudioOutput>& info) {
                           return std::string(info.param == AudioOutput::None ? "NoDevice" : "DummyDevice");
                         });

class NoDeviceTest : public ::testing::Test, public AudioWorld {
 protected:
  NoDeviceTest() : AudioWorld(AudioOutput::None) {}
  void StepSeconds(double seconds) {
    for (int frame = 0; frame < int(seconds * 10 + 0.5); ++frame) world->Step(0.1);
  }
};

TEST_F(NoDeviceTest, OpensNoAudioDevice) {
  AudioSource& source = AddSource("Effects", "Audios/Sounds/snd_long");
  source.Play();
  StepSeconds(1);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(audio->DriverName(), "");
}

TEST_F(NoDeviceTest, AnEffectEndsAfterItsLengthOnTheUnscaledClock) {
  AudioSource& source = AddSource("Effects", "Audios/Sounds/snd_long");
  world->GetTime().SetTimeScale(0);  // a paused game: the sounds still run
  source.Play();
  source.PlayOneShot(audio->Find("Audios/Sounds/UnitShoots/snd_unitShoot_01"));
  StepSeconds(19.5);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.PlayingEffects().size(), 2u);
  StepSeconds(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.PlayingEffects().empty());
}

TEST_F(NoDeviceTest, MusicPositionRunsWrapsWhenLoopedAndStopsInTheBackground) {
  AudioSource& music = AddSource("Music", "Audios/Musics/bg_theme");
  music.loop = true;
  music.Play();
  StepSeconds(12);
  EXPECT_NEAR(music.MusicPosition(), 12, 1e-6);
  world->NotifyAppPause(true);
  StepSeconds(5);
  world->NotifyAppPause(false);
  EXPECT_NEAR(music.MusicPosition(), 12, 1e-6);
  StepSeconds(20);
  EXPECT_NEAR(music.MusicPosition(), 2, 1e-6);  // 32 s into a 30 s loop
  music.loop = false;
  music.Play();
  StepSeconds(30.5);
  EXPECT_FALSE(music.IsPlaying());
}

// The length read from the file without a mixer is the one the mixer plays, for the shipped music.
class ShippedMusicLengthTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedMusicLengthTest, MatchesTheMixersLength) {
  const std::filesystem::path file = ResourceFolder() / "Audios/Musics" / (std::string(GetParam()) + ".ogg");
  const std::optional<double> seconds = ClipLength(file, ".ogg");
  ASSERT_TRUE(seconds) << SDL_GetError();
  TempFolder empty;
  std::filesystem::create_directories(empty.Path() / "Scenes");
  Resources resources(empty.Path());
  AudioSystem mixer(resources, AudioOutput::Dummy);
  ASSERT_TRUE(mixer.Ready());
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  EXPECT_NEAR(*seconds, Mix_MusicDuration(music), 1e-3);
  Mix_FreeMusic(music);
}

INSTANTIATE_TEST_SUITE_P(Audio, ShippedMusicLengthTest,
                         ::testing::Values("bg_menu", "bg_gameplay_1", "bg_gameplay_2", "bg_ending"));

// A file the length cannot be read from: no length, and SDL's error says why.
struct UnreadableClip {
  const char* name;
  std::string bytes;
  const char* why;
};

class UnreadableClipLengthTest : public ::testing::TestWithParam<UnreadableClip> {};

TEST_P(UnreadableClipLengthTest, HasNoLengthAndSaysWhy) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / GetParam().name;
  std::ofstream(file, std::ios::binary) << GetParam().bytes;
  const std::filesystem::path extension = file.extension();
  EXPECT_FALSE(ClipLength(file, extension.string()));
  EXPECT_STREQ(SDL_GetError(), GetParam().why);
}

/// The first 40 bytes of a shipped music: its first page, cut before the Vorbis header ends.
std::string CutMusicHead() {
  std::ifstream in(ResourceFolder() / "Audios/Musics/bg_menu.ogg", std::ios::binary);
  std::string head(40, '\0');
  in.read(head.data(), 40);
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Audio, UnreadableClipLengthTest,
    ::testing::Values(UnreadableClip{"empty.ogg", "", "a cut Ogg file"},
                      UnreadableClip{"head.ogg", CutMusicHead(), "not an Ogg Vorbis stream"},
                      UnreadableClip{"page.ogg", std::string("OggS") + std::string(60, '\0'), "not an Ogg Vorbis stream"},
                      UnreadableClip{"short.flac", "fLaC\0\0\0\x22", "a cut FLAC file"},
                      UnreadableClip{"song.mid", "MThd", "not a sound format of the game"}),
    [](const ::testing::TestParamInfo<UnreadableClip>& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == '.' ? '_' : c;
      return name;
    });

}  // namespace
}  // namespace lh::test
