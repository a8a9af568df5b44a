/*
 * Turns campaign results into JSON, fixed-width tables and single lines, without touching the
 * game. ToJson, Table and LevelLine each read the level rows of one campaign. WinRates adds up
 * several campaigns by level into JSON, and WinRateTable prints that JSON, so the keys and the
 * scale of the rates must stay the same in both.
 */
#include "app/sim/Report.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace lh::sim {

// The upper bounds belong to their stage: 15 is stage 1, 16 and 29 are stage 2, 30 is stage 3.
int StageOf(int level) { return level <= 15 ? 1 : level <= 29 ? 2 : 3; }

// A smaller approach is a deeper advance, and an enemy exactly on the middle does not count as
// past it.
bool PastMiddle(const AttemptResult& result) { return result.closestApproachPx < result.middlePx; }

namespace {

/// Rounded to a tenth, so that the JSON carries no noise digits.
double Tenth(double value) { return std::round(value * 10) / 10; }

}  // namespace

nlohmann::json ToJson(const CampaignResult& campaign) {
  nlohmann::json levels = nlohmann::json::array();
  // One object for each row, in the order played. The fractional values go through Tenth, while
  // PastMiddle compares the unrounded ones.
  for (const LevelRow& row : campaign.levels) {
    const AttemptResult& r = row.result;
    levels.push_back({
        {"level", r.level},
        {"stage", StageOf(r.level)},
        {"won", r.won},
        {"attempts", row.attempts},
        {"stars", r.stars},
        {"unitsPlaced", r.unitsPlaced},
        {"unitsDead", r.unitsDead},
        {"unitsAllowedDead", r.unitsAllowedDead},
        {"goldLeft", r.goldLeft},
        {"goldCollected", r.goldCollected},
        {"battleSeconds", Tenth(r.battleSeconds)},
        {"coinsCollected", r.coinsCollected},
        {"coinsMissed", r.coinsMissed},
        {"closestApproachPx", Tenth(r.closestApproachPx)},
        {"middlePx", Tenth(r.middlePx)},
        {"pastMiddle", PastMiddle(r)},
        {"totalEnemyHealth", Tenth(r.totalEnemyHealth)},
        {"enemies", r.enemies},
        {"gestures", r.gestures},
        {"endFrame", r.endFrame},
        {"upgradesBought", row.upgradesBought},
    });
  }
  return {{"seed", campaign.seed},
          {"levels", levels},
          {"allWon", campaign.allWon},
          {"endingReached", campaign.endingReached}};
}

std::string Table(const CampaignResult& campaign) {
  std::string out =
      "level stage won attempts stars placed dead/allowed gold-left battle-s coins-got coins-missed closest-px "
      "enemy-health upgrades\n";
  char line[256];
  for (const LevelRow& row : campaign.levels) {
    const AttemptResult& r = row.result;
    // The widths follow the words of the header above, so a column added or moved here has to
    // change there too.
    std::snprintf(line, sizeof line, "%5d %5d %3s %8d %5d %6d %6d/%-5d %9d %8.1f %9d %12d %10.0f %12.0f %8zu\n", r.level,
                  StageOf(r.level), r.won ? "yes" : "no", row.attempts, r.stars, r.unitsPlaced, r.unitsDead,
                  r.unitsAllowedDead, r.goldLeft, r.battleSeconds, r.coinsCollected, r.coinsMissed, r.closestApproachPx,
                  r.totalEnemyHealth, row.upgradesBought.size());
    out += line;
  }
  out += std::string("ending reached: ") + (campaign.endingReached ? "yes" : "no") + "\n";
  return out;
}

std::string LevelLine(const LevelRow& row) {
  const AttemptResult& r = row.result;
  char line[256];
  // The words follow the counts: 1 gives "1 attempt" and "1 star", 0 or 2 gives "attempts" and
  // "stars".
  std::snprintf(line, sizeof line, "level %d: %s in %d attempt%s, %d star%s, %d/%d units lost, closest %.0f px%s", r.level,
                r.won ? "won" : "lost", row.attempts, row.attempts == 1 ? "" : "s", r.stars, r.stars == 1 ? "" : "s",
                r.unitsDead, r.unitsAllowedDead, r.closestApproachPx, r.endingReached ? ", the ending started" : "");
  return line;
}

nlohmann::json WinRates(const std::vector<CampaignResult>& runs) {
  struct Tally {
    int played = 0, firstWins = 0, wins = 0, attempts = 0;
    double closest = 0;
  };
  // Keyed by level, so the rates come out in ascending level order whatever order the runs played
  // them in.
  std::map<int, Tally> tally;
  for (const CampaignResult& run : runs)
    for (const LevelRow& row : run.levels) {
      // The first row of a level creates a zeroed tally. As played is raised at once, no tally can
      // divide by zero below.
      Tally& t = tally[row.result.level];
      ++t.played;
      // Counts only a win that needed a single attempt; a win on a replay goes into wins alone.
      t.firstWins += row.result.won && row.attempts == 1;
      t.wins += row.result.won;
      t.attempts += row.attempts;
      t.closest += row.result.closestApproachPx;
    }
  nlohmann::json rates = nlohmann::json::array();
  // Rates are rounded as percentages and then stored as fractions: 2 wins in 3 runs give 66.67,
  // Tenth makes it 66.7, and 0.667 is written.
  for (const auto& [level, t] : tally)
    rates.push_back({{"level", level},
                     {"runs", t.played},
                     {"firstAttemptWinRate", Tenth(100.0 * t.firstWins / t.played) / 100},
                     {"winRate", Tenth(100.0 * t.wins / t.played) / 100},
                     {"meanAttempts", Tenth(double(t.attempts) / t.played)},
                     {"meanClosestApproachPx", Tenth(t.closest / t.played)}});
  return rates;
}

std::string WinRateTable(const nlohmann::json& rates) {
  std::string out = "level runs first-attempt-wins wins mean-attempts mean-closest-px\n";
  char line[160];
  for (const auto& r : rates) {
    // Brings the stored fractions back to percent, so 0.667 prints as 67%.
    std::snprintf(line, sizeof line, "%5d %4d %17.0f%% %3.0f%% %13.1f %15.0f\n", r["level"].get<int>(), r["runs"].get<int>(),
                  100 * r["firstAttemptWinRate"].get<double>(), 100 * r["winRate"].get<double>(),
                  r["meanAttempts"].get<double>(), r["meanClosestApproachPx"].get<double>());
    out += line;
  }
  return out;
}

}  // namespace lh::sim
