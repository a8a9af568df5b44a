#pragma once
// One attempt at one level, played as `lanehold --data-dir DIR --scene Play --level N --seed S
// --now T` starts it (or `--daily`, `--endless` in place of `--level N`): the game boots headless on the data folder with the seed, the battle scene
// loads at the level, the local clock starts at T, and every frame lasts 1/60 s. The bot plays it; the attempt watches the battle (how close
// the enemies come, the coins) and ends once the bot has pressed a button of the result dialog, or
// the ending has started, or the time limit of the battle is up.

#include <cstdint>
#include <filesystem>
#include <string>

namespace lh::sim {

/// What the attempt plays: a campaign level, the daily challenge of `now`'s date, or the endless mode.
enum class AttemptMode { Campaign, Daily, Endless };

struct AttemptOptions {
  std::filesystem::path resources;
  std::filesystem::path dataDir;
  AttemptMode mode = AttemptMode::Campaign;
  int level = 1;
  std::uint64_t seed = 1;
  /// Where the session's input is written in the `--input` format; nothing when empty.
  std::filesystem::path script;
  /// The local time the battle starts at, as the game's --now takes it.
  std::string now = "2026-01-01 12:00:00";
  /// Battle seconds after which a battle still running counts as lost.
  double timeLimit = 1200;
};

struct AttemptResult {
  int level = 0;
  bool won = false;
  /// The battle ended (won or lost) within the time limit.
  bool ended = false;
  int stars = 0;
  int unitsPlaced = 0;
  int unitsDead = 0;
  int unitsAllowedDead = 0;
  int goldLeft = 0;
  int goldCollected = 0;
  int coinsCollected = 0;
  /// Coins still lying on the field when the battle ended.
  int coinsMissed = 0;
  /// Battle seconds from the start of the first wave to the end.
  double battleSeconds = 0;
  /// Frames from the boot until the battle had ended (the game's frame count then).
  long endFrame = 0;
  /// The closest any enemy came to the escape mark, virtual pixels (0 when one escaped).
  float closestApproachPx = 0;
  /// Virtual pixels from the escape mark to the middle of the field (between it and the entry mark).
  float middlePx = 0;
  /// The enemy health the level sends, each enemy grown for the level.
  double totalEnemyHealth = 0;
  int enemies = 0;
  int gestures = 0;
  bool endingReached = false;
  /// The wave whose enemies were coming when the battle ended (the endless mode's wave reached).
  int wave = 0;
};

/// Plays the attempt. Bad data raises DataError; a level outside the table raises std::runtime_error.
AttemptResult PlayAttempt(const AttemptOptions& options);

}  // namespace lh::sim
