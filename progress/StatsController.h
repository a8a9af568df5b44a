#pragma once
// The single holder of the player's persistent progress: gems, stars, energy with its
// regeneration countdown, the play counters and the rating flag. Every value is kept in the
// protected preferences and written back at once on every change.
//
// Energy comes back over real time: one energy per `minuteFillPerEnergy` minutes, counted by a tick
// once per real second while the game runs (also while the game is paused), and caught up from the
// stored time stamp when the game starts or comes back from the background. While the app is away
// (in the background, or its window without the focus while the frames go on) the tick stands
// still, so the time away is counted once, by the catch-up on return (or at the next start, when
// the game is closed while away: the stamp of leaving then stays).

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"

namespace lh {

class StatsController : public Component {
 public:
  /// Battle gold per collected coin.
  static constexpr int GoldPerCoin = 15;
  /// Energy cap, set on every load.
  static constexpr int kMaxEnergy = 5;

  /// Gem price of one energy at lastLevel 0.
  int firstGemPerEnergy = 10;
  /// Growth per level of both the gem price of energy and the minutes per energy, percent.
  float increasePercentGemPerEnergyPerLevel = 3.5f;
  /// Seconds until the next energy; stored only when the app goes to the background or quits.
  int timeRemainingCountdownEnergy = 0;
  /// The player has answered the rating prompt.
  bool isClickedRating = false;
  // Counters of the run only; nothing changes them.
  int timesVictory = 0;
  int timesFail = 0;
  int timesShowInterAd = 0;
  int timesShowVideoAd = 0;
  bool isTest = false;

  static void Describe(ClassInfo<StatsController>& c);
  void Awake() override;
  void Start() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;
  void OnDestroy() override;

  int Gem() const { return gem_; }
  /// A rise is reported to quest "08" first; then stored and saved. Not bounded.
  void SetGem(int value);
  int Star() const { return star_; }
  /// A rise is reported to quest "09" first; then stored and saved. Not bounded.
  void SetStar(int value);
  int Energy() const { return energy_; }
  /// A drop is reported to quest "10" first; the value is held to 0..MaxEnergy, stored and saved.
  void SetEnergy(int value);
  int MaxEnergy() const { return maxEnergy_; }
  void SetMaxEnergy(int value);
  int TimesPlay() const { return timesPlay_; }
  void SetTimesPlay(int value);
  int TimesLevelComplete() const { return timesLevelComplete_; }
  void SetTimesLevelComplete(int value);

  /// Gems for one energy: the first price grown once per level reached.
  int GemPerEnergy() const;
  /// Minutes for one energy: five grown once per level reached.
  int minuteFillPerEnergy() const;

  /// Writes the record (gems, stars, energy, cap, counters) and commits the preferences.
  void SaveData();
  void ReadData();
  /// Grants the energy that came back while the game was away.
  void CheckEnergyGot();
  /// Arms the next one-second energy tick.
  void CountdownTimeEnergy();
  /// Stores the local time and the countdown, and commits.
  void SetLastTimeInGame();

 private:
  void EnergyTick();
  /// The level reached, 0 without the level store.
  int LastLevel() const;

  int gem_ = 0;
  int star_ = 0;
  int energy_ = 0;
  int maxEnergy_ = kMaxEnergy;
  int timesPlay_ = 0;
  int timesLevelComplete_ = 0;
  TaskId tick_ = 0;
  /// The app is in the background (or without the focus) since the last pause notice.
  bool away_ = false;
};

}  // namespace lh
