#pragma once
// The campaign as a player goes through it: from a fresh save, level after level in order; before
// each level the stars and gems held are spent on upgrades (Purchases.h); a lost level is played
// again, up to `attempts` attempts in all; a level that is never won ends the run, since a player
// cannot go past it. Each attempt boots the game on the save as it stands, so the save before the
// deciding attempt and the input script of that attempt replay the level in the game itself.
//
// A run over chosen levels (`levels` not 1, 2, 3, ...) marks the levels it skips as won, so their
// kinds and skills unlock; with `fromSaves`, a level for which that folder holds a save (level-NN/,
// as `saves` writes them) starts instead from that save, and the others go on from the run's own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/sim/Attempt.h"

namespace lh::sim {

struct CampaignOptions {
  std::filesystem::path resources;
  /// Levels to play, in order.
  std::vector<int> levels;
  std::uint64_t seed = 1;
  /// Attempts at most per level: the first and up to three replays.
  int attempts = 4;
  /// Spend stars and gems between levels.
  bool upgrades = true;
  /// Write level-NN.txt (the deciding attempt's input) here, when set.
  std::filesystem::path scripts;
  /// Write level-NN/ (the save before the deciding attempt) here, when set.
  std::filesystem::path saves;
  /// Start each level that has a level-NN/ in this folder from that save, when set.
  std::filesystem::path fromSaves;
};

struct LevelRow {
  AttemptResult result;  ///< of the deciding attempt: the win, or the last loss
  int attempts = 0;
  /// Steps bought right before the level.
  std::vector<std::string> upgradesBought;
};

struct CampaignResult {
  std::uint64_t seed = 1;
  std::vector<LevelRow> levels;
  bool endingReached = false;
  /// Every level asked for was won.
  bool allWon = false;
};

/// What the run tells its watcher: before each attempt (`row` null) and after each level.
struct CampaignProgress {
  int level = 0;
  int index = 0;  ///< 0-based position of the level in the run
  int count = 0;  ///< levels in the run
  int attempt = 0;
  const LevelRow* row = nullptr;
};

/// The levels of "A-B,C,D-E" (each within 1..`total`), in the order given; an empty list and a
/// message in `problem` when the text is not such a list.
std::vector<int> ParseLevels(const std::string& text, int total, std::string& problem);

CampaignResult RunCampaign(const CampaignOptions& options,
                           const std::function<void(const CampaignProgress&)>& watch = {});

}  // namespace lh::sim
