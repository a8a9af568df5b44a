// The mix of a busy battle as the speakers would get it: the mixer opened on SDL's disk driver,
// which writes every mixed sample to a file, and the game playing into it at the pace of real time
// (units firing, zombies dying, coins, skills going off). Not one sample may reach full scale, and
// the music must stay audible under the effects.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fstream>
#include <thread>
#include <vector>

#include "app/BattleStart.h"
#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/World.h"
#include "tests/e2e/ScriptedPlayer.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
/// Seconds of battle captured, played at the pace of real time.
constexpr double kBattleSeconds = 12;
/// A burst of the loud effects of skills and deaths, every this many seconds.
constexpr double kBurstEvery = 0.4;
/// The quietest half second of the capture must stay above this RMS (of full scale): −40 dBFS.
constexpr double kAudibleRms = 0.01;

/// The mixer on the disk driver, writing to a file of the test's own; the game's audio system
/// joins this open mixer when it first plays.
class DiskMixer {
 public:
  explicit DiskMixer(const std::filesystem::path& file) {
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) == 0;
  }
  ~DiskMixer() {
    if (ok_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST(BattleMixTest, ABusyBattleNeverReachesFullScaleAndTheMusicStaysAudible) {
  TempFolder folder;
  const auto capture = folder.Path() / "mix.raw";
  std::optional<DiskMixer> mixer(std::in_place, capture);
  ASSERT_TRUE(mixer->Ok()) << "no disk audio driver: " << SDL_GetError();

  HeadlessGame game;
  ASSERT_EQ(StartBattleAtLevel(game.GetGame(), 2), "");
  game.Step();
  ScriptedPlayer player(game.GetWorld(), ScriptedPlayer::Plan::Defend);
  const auto start = std::chrono::steady_clock::now();
  double nextBurst = 2;  // the music alone first
  for (int frame = 0; frame < static_cast<int>(kBattleSeconds / HeadlessGame::kFrame); ++frame) {
    player.Act();
    game.Step();
    const double now = frame * HeadlessGame::kFrame;
    if (now >= nextBurst && Master::Audio) {
      nextBurst += kBurstEvery;
      for (const char* sound : {"snd_explosion", "snd_skill03_airplane", "snd_zombieDead1", "snd_zombieDead2",
                                "snd_unitDead", "snd_getGold", "snd_freeze"})
        Master::Audio->PlaySound(sound, -1);
    }
    std::this_thread::sleep_until(start + std::chrono::duration<double>(now + HeadlessGame::kFrame));
  }
  mixer.reset();  // closes the device: the file holds everything mixed

  const std::vector<std::int16_t> samples = ReadSamples(capture);
  ASSERT_GT(samples.size(), static_cast<size_t>(kRate * kChannels * (kBattleSeconds - 2)));
  int peak = 0;
  long fullScale = 0;
  for (std::int16_t s : samples) {
    const int magnitude = std::abs(static_cast<int>(s));
    peak = std::max(peak, magnitude);
    fullScale += magnitude >= 32767;
  }
  EXPECT_EQ(fullScale, 0) << "samples at full scale (clipped)";
  EXPECT_LT(peak, 32767) << "the mix reaches full scale";

  // From the first second on (the music has started), every half second carries sound.
  const size_t window = kRate * kChannels / 2;
  double quietest = 1;
  for (size_t at = kRate * kChannels; at + window <= samples.size() - kRate * kChannels; at += window) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += double(samples[i]) * samples[i];
    quietest = std::min(quietest, std::sqrt(sum / window) / 32768.0);
  }
  EXPECT_GT(quietest, kAudibleRms) << "a half second of the battle is (nearly) silent: the music is lost";
}

}  // namespace
}  // namespace lh::test
