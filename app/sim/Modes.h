#pragma once
// The proof that the modes past the campaign are fair, played by the same bot as the campaign.
//
// Daily challenges: the player who has just opened them. Levels 1 to 10 are played from a fresh
// save with upgrades (as the campaign run does), the save before level 10's deciding attempt is
// marked won through level 10 and its stars and gems spent; each day is then played from a copy
// of that save, up to `attempts` attempts, on its date at noon.
//
// Endless mode: the player who has finished the campaign, once with the upgrades the bot bought
// over it (the save before level 45 of a campaign run, levels marked won through 45 and what is
// left spent) and once with none (a fresh save with levels 1 to 45 marked won and every enemy kind
// met). Each is one attempt, ended by the loss or by `endlessTimeLimit` battle seconds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/Attempt.h"

namespace lh::sim {

struct DailyOptions {
  std::filesystem::path resources;
  /// The first date, "YYYY-MM-DD".
  std::string from;
  int days = 60;
  std::uint64_t seed = 1;
  int attempts = 4;
};

struct DailyRow {
  std::string date;
  std::string rule;
  int patternLevel = 0;
  int attempts = 0;
  AttemptResult result;  ///< of the deciding attempt
};

struct DailyResult {
  std::vector<DailyRow> days;
  bool allWon = false;
};

/// Plays the days; `watch` hears of each day once played.
DailyResult RunDailies(const DailyOptions& options, const std::function<void(const DailyRow&)>& watch = {});

struct EndlessRow {
  bool upgrades = false;
  AttemptResult result;
};

/// Battle seconds an endless attempt may last.
inline constexpr double kEndlessTimeLimit = 3600;

/// Plays the endless mode with the upgrades of `upgradedSave` (a save before level 45, as
/// `--saves` writes it) and with none.
std::vector<EndlessRow> RunEndless(const std::filesystem::path& resources, const std::filesystem::path& upgradedSave,
                                   std::uint64_t seed);

/// The results as `--json` writes them: per day `date`, `rule`, `patternLevel`, `won`, `attempts`,
/// `unitsPlaced`, `unitsDead`, `unitsAllowedDead`, `goldLeft`, `closestApproachPx`, `battleSeconds`; per endless run `upgrades`,
/// `wave`, `lost`, `battleSeconds`, `unitsPlaced`, `unitsDead`.
nlohmann::json ToJson(const DailyResult& result);
nlohmann::json ToJson(const std::vector<EndlessRow>& rows);

/// One line a day or an endless run, as the simulator prints them.
std::string DailyLine(const DailyRow& row);
std::string EndlessLine(const EndlessRow& row);

}  // namespace lh::sim
