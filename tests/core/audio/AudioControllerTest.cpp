// The game's music and sound effects with the player's two switches.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <fstream>
#include <functional>

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "tests/engine/audio/ToneFile.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {
namespace fs = std::filesystem;

/// A resource store with long clips under the names the game plays.
class SoundStore {
 public:
  // Builds the smallest resource folder a game can boot from here: one empty scene listed in the
  // build settings, then the clips. The music clips must be long enough to hold position 10,
  // because several cases below jump there. No clip is called "snd_nothing", and the missing-clip
  // case depends on that.
  SoundStore() {
    const fs::path root = folder_.Path();
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>\n";
    std::ofstream(root / "Scenes/Empty.xml") << "<Scene/>\n";
    WriteTone(root / "Audios/Sounds/snd_click.wav", 20);
    WriteTone(root / "Audios/Sounds/snd_long.wav", 20, 550);
    for (const char* music : {"bg_menu", "bg_gameplay_1", "bg_ending"}) {
      WriteTone(root / "Audios/Musics" / (std::string(music) + ".wav"), 30);
    }
  }
  const fs::path& Path() const { return folder_.Path(); }

 private:
  // Holds the files on disk; Path() hands out a reference into it, so the store has to outlive the
  // game that reads from it.
  TempFolder folder_;
};

// Runs one AudioController in a headless game and compares its state with what SDL_mixer itself
// reports. A test calls Boot first, or builds the game by hand as the last test does; until Boot
// runs, `audio` is null and Music() and Effects() must not be used.
class AudioControllerTest : public ::testing::Test {
 public:  // the edge cases below reach in
  // Starts a game, optionally with preferences written beforehand. The old game goes first because
  // two must not share the data folder, and the writing Preferences object is closed before the
  // new game opens the same folder. The controller gets no outputs from here, so the ones the
  // tests read are those it set up itself.
  void Boot(std::function<void(Preferences&)> stored = {}) {
    game.reset();
    if (stored) {
      Preferences prefs(data.Path());
      stored(prefs);
      prefs.Save();
    }
    game = std::make_unique<HeadlessGame>(1, store.Path(), data.Path());
    audio = &game->GetWorld().CreateEntity("Audio").AddComponent<AudioController>();
    game->Step();
  }
  AudioSource& Music() { return *audio->audioSource_Background; }
  AudioSource& Effects() { return *audio->audioSource_OneShot; }
  // Gives one mixer volume for each playing effect. Passing -1 to Mix_Volume asks for the volume
  // without changing it. Comparing the result with a one-element vector therefore also proves that
  // exactly one effect is playing.
  std::vector<int> EffectVolumes() {
    std::vector<int> volumes;
    for (const auto& p : Effects().PlayingEffects()) volumes.push_back(Mix_Volume(p.channel, -1));
    return volumes;
  }
  // Reads through a fresh Preferences object instead of the game's own, so a value shows up only
  // once it has reached the data folder. A result of -1 means the key was not stored, which keeps
  // it apart from a stored 0.
  int Stored(const char* key) {
    Preferences reopened(data.Path());
    return reopened.Plain().GetInt(key, -1);
  }

  SoundStore store;
  TempFolder data;
  // Declared after both folders, so it is destroyed before them and the game is gone when they go.
  // `audio` points into this game's world and dangles once the game is reset, until Boot assigns
  // it again.
  std::unique_ptr<HeadlessGame> game;
  AudioController* audio = nullptr;
};

struct EdgeCase {
  const char* name;
  std::function<void(AudioControllerTest&)> check;
  friend void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
};

class AudioControllerEdgeTest : public AudioControllerTest, public ::testing::WithParamInterface<EdgeCase> {};

// GoogleTest builds a new fixture for each parameter, so a case starts with an empty data folder
// and cannot see switches stored by another.
TEST_P(AudioControllerEdgeTest, HoldsForAFreshController) {
  Boot();
  GetParam().check(*this);
}

const EdgeCase kEdgeCases[] = {
    {"fresh install has both switches on",
     [](AudioControllerTest& t) {
       EXPECT_TRUE(t.audio->isSoundOn);
       EXPECT_TRUE(t.audio->isBackgroundMusicOn);
       EXPECT_FALSE(t.Music().mute);
       EXPECT_FALSE(t.Effects().mute);
       EXPECT_NE(&t.Music(), &t.Effects());
       EXPECT_EQ(Master::Audio.Get(), t.audio);
     }},
    {"minus one plays at the default volume",
     [](AudioControllerTest& t) {
       t.audio->PlaySound("snd_click", -1);
       // 128 is SDL_mixer's full volume, so the untouched default stands for 1.0.
       EXPECT_EQ(t.EffectVolumes(), std::vector<int>{AudioSystem::EffectsMixerVolume(128)});
     }},
    {"an explicit volume plays at that volume",
     [](AudioControllerTest& t) {
       t.audio->PlaySound("snd_click", 0.3f);
       // 0.3 of 128 is 38.4, which becomes 38.
       EXPECT_EQ(t.EffectVolumes(), std::vector<int>{AudioSystem::EffectsMixerVolume(38)});
     }},
    {"minus one follows a changed default volume",
     [](AudioControllerTest& t) {
       // Set after the controller has started, so the default has to be read when a sound is
       // played and not remembered from startup.
       t.audio->volumne = 0.5f;
       t.audio->PlaySound("snd_click", -1);
       EXPECT_EQ(t.EffectVolumes(), std::vector<int>{AudioSystem::EffectsMixerVolume(64)});
     }},
    {"a missing clip plays nothing",
     [](AudioControllerTest& t) {
       t.audio->PlaySound("snd_nothing", 1);
       EXPECT_TRUE(t.Effects().PlayingEffects().empty());
     }},
    {"sound off still starts the clip, and switching on makes the rest audible",
     [](AudioControllerTest& t) {
       t.audio->TurnOffSound();
       t.game->Step();
       t.audio->PlaySound("snd_long", -1);
       EXPECT_EQ(t.EffectVolumes(), std::vector<int>{AudioSystem::EffectsMixerVolume(0)});
       // Remembers the channel so the last check can tell that the silent clip itself became
       // audible, not a new one on another channel.
       const int channel = t.Effects().PlayingEffects().front().channel;
       t.audio->TurnOnSound();
       t.game->Step();
       EXPECT_EQ(t.EffectVolumes(), std::vector<int>{AudioSystem::EffectsMixerVolume(128)});
       EXPECT_EQ(t.Effects().PlayingEffects().front().channel, channel);
     }},
    {"stopping sounds cuts every effect, later ones play",
     [](AudioControllerTest& t) {
       t.audio->PlaySound("snd_long", 1);
       t.audio->PlaySound("snd_click", 1);
       // Both effects must be running before the stop, otherwise the empty list after it would
       // prove nothing.
       ASSERT_EQ(t.Effects().PlayingEffects().size(), 2u);
       t.audio->StopSound();
       EXPECT_TRUE(t.Effects().PlayingEffects().empty());
       t.audio->PlaySound("snd_click", 1);
       EXPECT_EQ(t.Effects().PlayingEffects().size(), 1u);
     }},
    {"the same music without restart carries on",
     [](AudioControllerTest& t) {
       t.audio->PlayBackgroundMusic("bg_menu", 1, false);
       // Position 10 is the marker for this case and the next: music that carries on stays at 10
       // or more, while a restart falls back to near 0. Mix_SetMusicPosition returns 0 on success.
       ASSERT_EQ(Mix_SetMusicPosition(10), 0);
       t.audio->PlayBackgroundMusic("bg_menu", 1, false);
       EXPECT_TRUE(t.Music().IsPlaying());
       EXPECT_GE(t.Music().MusicPosition(), 10);
     }},
    {"battle music restarts even when it plays",
     [](AudioControllerTest& t) {
       t.audio->PlayBackgroundMusic("bg_gameplay_1", -1, true);
       ASSERT_EQ(Mix_SetMusicPosition(10), 0);
       t.audio->PlayBackgroundMusic("bg_gameplay_1", -1, true);
       EXPECT_LT(t.Music().MusicPosition(), 10);
       EXPECT_TRUE(t.Music().loop);
     }},
    {"other music replaces the current one even without restart",
     [](AudioControllerTest& t) {
       t.audio->PlayBackgroundMusic("bg_menu", 1, false);
       // Passing false for restart protects only the clip that is already playing; a different
       // name still takes over.
       t.audio->PlayBackgroundMusic("bg_ending", 0.7f, false);
       EXPECT_EQ(t.Music().Clip()->name, "bg_ending");
       // 0.7 of 128 is 89.6 and 90 is expected, so the volume is rounded and not cut off.
       EXPECT_EQ(Mix_VolumeMusic(-1), AudioSystem::MusicMixerVolume(90));
     }},
    {"minus one keeps the music output's volume",
     [](AudioControllerTest& t) {
       t.audio->PlayBackgroundMusic("bg_menu", 0.5f, false);
       // Minus one means something else here than for effects: the music stays at the 64 set by
       // the call before, and is not put back to a default.
       t.audio->PlayBackgroundMusic("bg_gameplay_1", -1, true);
       EXPECT_EQ(Mix_VolumeMusic(-1), AudioSystem::MusicMixerVolume(64));
     }},
    {"music off mutes without stopping, on resumes where it is",
     [](AudioControllerTest& t) {
       t.audio->PlayBackgroundMusic("bg_menu", 1, false);
       ASSERT_EQ(Mix_SetMusicPosition(10), 0);
       t.audio->ToggleBackgroundMusic();
       // The switch is followed by a frame before the mixer is read, here and after switching back
       // on.
       t.game->Step();
       EXPECT_TRUE(t.Music().IsPlaying());
       EXPECT_EQ(Mix_VolumeMusic(-1), AudioSystem::MusicMixerVolume(0));
       t.audio->ToggleBackgroundMusic();
       t.game->Step();
       EXPECT_EQ(Mix_VolumeMusic(-1), AudioSystem::MusicMixerVolume(128));
       // Had the music been stopped and started again, its position would be near 0.
       EXPECT_GE(t.Music().MusicPosition(), 10);
     }},
    {"stopping music stops it",
     [](AudioControllerTest& t) {
       t.audio->PlayBackgroundMusic("bg_menu", 1, false);
       t.audio->StopBackgroundMusic();
       EXPECT_FALSE(t.Music().IsPlaying());
       // Asks the mixer as well, so the source cannot merely claim to be silent.
       EXPECT_FALSE(Mix_PlayingMusic());
     }},
    {"switches are stored and flushed at once",
     [](AudioControllerTest& t) {
       t.audio->ToggleSound();
       // No frame runs between the switch and this read, so the switching call itself has to save.
       EXPECT_EQ(t.Stored(AudioController::kSoundKey), 0);
       t.audio->TurnOffBackgroundMusic();
       EXPECT_EQ(t.Stored(AudioController::kMusicKey), 0);
       // The music was just turned off, so this toggle turns it on and stores 1, while the sound
       // switch keeps its 0.
       t.audio->ToggleBackgroundMusic();
       EXPECT_EQ(t.Stored(AudioController::kMusicKey), 1);
       EXPECT_TRUE(t.audio->isBackgroundMusicOn);
       EXPECT_FALSE(t.audio->isSoundOn);
     }},
    {"a later audio controller stays unpublished",
     [](AudioControllerTest& t) {
       // The second controller loses the registry slot but stays alive and is still kept across
       // scene loads, unlike a second EffectController, which destroys its entity.
       auto& later = t.game->GetWorld().CreateEntity("Audio 2").AddComponent<AudioController>();
       EXPECT_EQ(Master::Audio.Get(), t.audio);
       EXPECT_TRUE(later.GetEntity().IsKeptOnSceneLoad());
     }},
};

// GoogleTest accepts only letters, digits and underscores in a test name, so "a missing clip plays
// nothing" becomes "a_missing_clip_plays_nothing". Names must still differ after that. The cast is
// needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Audio, AudioControllerEdgeTest, ::testing::ValuesIn(kEdgeCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

struct StoredCase {
  int sound;  ///< stored "isSoundOn", −1 for none
  int music;  ///< stored "isBackgroundMusicOn", −1 for none
  bool soundOn;
  bool musicOn;
  friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << "stored " << c.sound << "/" << c.music; }
};

class StoredSwitchTest : public AudioControllerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitchTest, SwitchesComeFromThePlainStoreAndMuteTheOutputs) {
  const StoredCase c = GetParam();
  // A negative entry leaves its key unwritten, so the controller meets a missing key and not a
  // stored -1.
  Boot([&](Preferences& prefs) {
    if (c.sound >= 0) prefs.Plain().SetInt(AudioController::kSoundKey, c.sound);
    if (c.music >= 0) prefs.Plain().SetInt(AudioController::kMusicKey, c.music);
  });
  EXPECT_EQ(audio->isSoundOn, c.soundOn);
  EXPECT_EQ(audio->isBackgroundMusicOn, c.musicOn);
  EXPECT_EQ(Effects().mute, !c.soundOn);
  EXPECT_EQ(Music().mute, !c.musicOn);
}

// A missing key counts as on, and the mixed rows show that one switch does not affect the other.
INSTANTIATE_TEST_SUITE_P(Audio, StoredSwitchTest,
                         ::testing::Values(StoredCase{-1, -1, true, true}, StoredCase{0, -1, false, true},
                                           StoredCase{-1, 0, true, false}, StoredCase{0, 0, false, false},
                                           StoredCase{1, 1, true, true}));

TEST_F(AudioControllerTest, OutputsNamedByTheTemplateAreUsedAsGiven) {
  game.reset();  // one game owns the data folder at a time
  game = std::make_unique<HeadlessGame>(1, store.Path(), data.Path());
  Entity& entity = game->GetWorld().CreateEntity("Audio");
  // The entity is switched off while it is put together, so both outputs are assigned before the
  // controller becomes active with them.
  entity.SetActive(false);
  auto& effects = entity.AddComponent<AudioSource>();
  auto& music = entity.AddComponent<AudioSource>();
  auto& controller = entity.AddComponent<AudioController>();
  controller.audioSource_Background = &music;
  controller.audioSource_OneShot = &effects;
  entity.SetActive(true);
  EXPECT_EQ(controller.audioSource_Background.Get(), &music);
  EXPECT_EQ(controller.audioSource_OneShot.Get(), &effects);
  // Still two sources: the controller added none of its own beside the given ones.
  EXPECT_EQ(entity.GetComponents<AudioSource>().size(), 2u);
}

}  // namespace
}  // namespace lh::test
