// Audio outputs over the mixer, on SDL's dummy driver.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "tests/engine/audio/ToneFile.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {
namespace fs = std::filesystem;

// Each test gets its own temporary resource folder and a world with one audio system over it. The
// tones last 20 or 30 seconds, far longer than a test takes, so a sound that is no longer playing
// was stopped by the code under test and did not run out.
class AudioTest : public ::testing::Test {
 protected:
  // The scene files and tones are on disk before the world is built on the folder, and the engine
  // components are registered before the world gets the registry. The two tones in each group
  // differ in pitch, and the Musics folder is what makes a clip streamed.
  AudioTest() {
    const fs::path root = folder.Path();
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>\n";
    std::ofstream(root / "Scenes/Empty.xml") << "<Scene/>\n";
    WriteTone(root / "Audios/Sounds/snd_long.wav", 20);
    WriteTone(root / "Audios/Sounds/UnitShoots/snd_unitShoot_01.wav", 20, 660);
    WriteTone(root / "Audios/Musics/bg_theme.wav", 30);
    WriteTone(root / "Audios/Musics/bg_other.wav", 30, 330);
    RegisterEngineComponents(registry);
    WorldOptions options;
    options.resources = root;
    world = std::make_unique<World>(registry, options);
    audio = &world->AddSystem<AudioSystem>(world->GetResources(), true);
  }
  // The world ends while the registry and the folder it was built on still exist. The member order
  // below would give the same result, so keep the world declared after both.
  ~AudioTest() override { world.reset(); }

  // With an empty clip name the source gets no main clip, which is enough for tests that play
  // one-shots only.
  AudioSource& AddSource(const std::string& name, const std::string& clip = "") {
    auto& source = world->CreateEntity(name).AddComponent<AudioSource>();
    if (!clip.empty()) source.SetClip(clip);
    return source;
  }
  /// Mixer volume of each effect the source plays, in channel order of starting.
  static std::vector<int> Volumes(const AudioSource& source) {
    // Passing -1 to Mix_Volume reads a channel's volume without changing it, so these are the
    // values the mixer really holds and not the source's own fields.
    std::vector<int> volumes;
    for (const auto& p : source.PlayingEffects()) volumes.push_back(Mix_Volume(p.channel, -1));
    return volumes;
  }

  TempFolder folder;
  ComponentRegistry registry;
  std::unique_ptr<World> world;
  // Points into the world, so it must not be used after the world is reset.
  AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, EffectsAreDecodedOnceAndMusicIsStreamed) {
  const AudioClip* effect = audio->Find("Audios/Sounds/snd_long");
  ASSERT_NE(effect, nullptr);
  // Getting the same pointer back shows that the second lookup reuses the loaded clip instead of
  // decoding the file again.
  EXPECT_EQ(audio->Find("Audios/Sounds/snd_long"), effect);
  EXPECT_NE(effect->chunk, nullptr);
  EXPECT_FALSE(effect->streamed);
  const AudioClip* music = audio->Find("Audios/Musics/bg_theme");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->streamed);
  EXPECT_NE(music->music, nullptr);
  EXPECT_EQ(music->chunk, nullptr);
  // Clips are asked for by path without extension, while the clip's name is the last part of that
  // path alone.
  EXPECT_EQ(audio->Find("Audios/Sounds/UnitShoots/snd_unitShoot_01")->name, "snd_unitShoot_01");
  // A missing file is an ordinary null result. A file that exists but cannot be decoded throws
  // instead, as the next test checks.
  EXPECT_EQ(audio->Find("Audios/Sounds/snd_missing"), nullptr);
  EXPECT_EQ(audio->DriverName(), "dummy");
}

TEST_F(AudioTest, UnreadableSoundFileIsADataError) {
  // The Sounds folder already exists because the fixture wrote its tones there, so the stream can
  // create this file.
  std::ofstream(folder.Path() / "Audios/Sounds/snd_broken.wav") << "not a sound";
  EXPECT_THROW(audio->Find("Audios/Sounds/snd_broken"), DataError);
}

struct VolumeCase {
  float volume;  ///< the output's volume
  bool mute;
  float scale;   ///< the one-shot's own volume
  int mixer;     ///< expected volume, 0..128, before the effects group's gain
  // GoogleTest finds this by argument lookup and prints the case in words when it fails, instead
  // of dumping its bytes.
  friend void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << "volume " << c.volume << (c.mute ? " muted" : "") << " scale " << c.scale;
  }
};

// AudioTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class OneShotVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OneShotVolumeTest, OneShotPlaysAtItsShareOfTheOutputsVolume) {
  const VolumeCase c = GetParam();
  AudioSource& source = AddSource("Effects");
  source.SetVolume(c.volume);
  source.SetMute(c.mute);
  source.PlayOneShot(audio->Find("Audios/Sounds/snd_long"), c.scale);
  // Comparing whole vectors also checks that exactly one channel was started, even for the muted
  // and zero volume cases.
  EXPECT_EQ(Volumes(source), std::vector<int>{AudioSystem::EffectsMixerVolume(c.mixer)});
}

INSTANTIATE_TEST_SUITE_P(Audio, OneShotVolumeTest,
                         ::testing::Values(VolumeCase{1, false, 1, 128}, VolumeCase{1, false, 0.3f, 38},
                                           VolumeCase{0.5f, false, 0.5f, 32}, VolumeCase{1, true, 1, 0},
                                           VolumeCase{2, false, 1.5f, 128}, VolumeCase{-1, false, 1, 0}));

TEST_F(AudioTest, OneShotsOverlapAndMuteSilencesWithoutStopping) {
  AudioSource& source = AddSource("Effects");
  source.PlayOneShot(audio->Find("Audios/Sounds/snd_long"), 1);
  source.PlayOneShot(audio->Find("Audios/Sounds/UnitShoots/snd_unitShoot_01"), 0.5f);
  EXPECT_EQ(Volumes(source), (std::vector<int>{AudioSystem::EffectsMixerVolume(128), AudioSystem::EffectsMixerVolume(64)}));
  source.SetMute(true);
  // Two entries remain, so both channels are still held by the source, only at volume zero.
  EXPECT_EQ(Volumes(source), (std::vector<int>{0, 0}));
  source.mute = false;  // written as a field: applied by the end of the frame
  world->Step(1.0 / 60);
  // The second one-shot returns to 64 and not 128, so its own scale must survive the mute.
  EXPECT_EQ(Volumes(source), (std::vector<int>{AudioSystem::EffectsMixerVolume(128), AudioSystem::EffectsMixerVolume(64)}));
}

TEST_F(AudioTest, StopCutsTheMainClipAndEveryOneShotButNotLaterOnes) {
  AudioSource& source = AddSource("Effects", "Audios/Sounds/snd_long");
  source.loop = true;
  source.Play();
  source.PlayOneShot(audio->Find("Audios/Sounds/snd_long"), 1);
  ASSERT_TRUE(source.IsPlaying());
  // The main clip takes an effect channel too, so it counts beside the one-shot.
  ASSERT_EQ(source.PlayingEffects().size(), 2u);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.PlayingEffects().empty());
  // Stop ends what is playing now and leaves no lasting state, so a later one-shot starts as
  // usual.
  source.PlayOneShot(audio->Find("Audios/Sounds/snd_long"), 1);
  EXPECT_EQ(source.PlayingEffects().size(), 1u);
}

// SDL_mixer has a single music stream, so starting one output's music takes the stream from the
// other. Only the current owner may then stop it or change its volume.
TEST_F(AudioTest, MusicStreamBelongsToTheOutputThatStartedItLast) {
  AudioSource& first = AddSource("Menu music", "Audios/Musics/bg_theme");
  AudioSource& second = AddSource("Battle music", "Audios/Musics/bg_other");
  first.Play();
  EXPECT_TRUE(first.IsPlaying());
  second.Play();
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  first.Stop();  // not its stream any more
  EXPECT_TRUE(second.IsPlaying());
  second.SetVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), AudioSystem::MusicMixerVolume(64));
  second.SetMute(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), AudioSystem::MusicMixerVolume(0));
  EXPECT_TRUE(second.IsPlaying());
  // Destroying the owner must halt the stream itself. Mix_PlayingMusic asks the mixer directly,
  // since the source is gone.
  world->DestroyNow(second.GetEntity());
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioTest, PlayStartsMusicFromItsBeginning) {
  AudioSource& music = AddSource("Music", "Audios/Musics/bg_theme");
  music.loop = true;
  music.Play();
  // Jumping ahead to 12 seconds makes the restart visible: had the second Play merely gone on, the
  // position would still be at least 12.
  ASSERT_EQ(Mix_SetMusicPosition(12.0), 0) << Mix_GetError();
  EXPECT_GE(music.MusicPosition(), 12.0);
  music.Play();
  EXPECT_LT(music.MusicPosition(), 12.0);
}

TEST_F(AudioTest, DisablingOrDestroyingAnOutputStopsItsSounds) {
  AudioSource& a = AddSource("A", "Audios/Sounds/snd_long");
  AudioSource& b = AddSource("B", "Audios/Sounds/snd_long");
  a.Play();
  b.Play();
  // The channel number is kept because b cannot be asked once its entity is destroyed.
  const int channelB = b.PlayingEffects().front().channel;
  a.GetEntity().SetActive(false);
  EXPECT_FALSE(a.IsPlaying());
  world->DestroyNow(b.GetEntity());
  EXPECT_FALSE(Mix_Playing(channelB));
}

TEST_F(AudioTest, BackgroundPausesEveryChannelUntilTheAppReturns) {
  AudioSource& source = AddSource("Effects", "Audios/Sounds/snd_long");
  source.Play();
  const int channel = source.PlayingEffects().front().channel;
  world->NotifyAppPause(true);
  EXPECT_TRUE(Mix_Paused(channel));
  world->NotifyAppPause(false);
  EXPECT_FALSE(Mix_Paused(channel));
  // A paused channel still counts as playing, so the source keeps it through the pause.
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace lh::test
