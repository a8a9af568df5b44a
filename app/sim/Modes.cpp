/*
 * Plays daily challenges and endless runs on throwaway copies of saves and turns the outcomes into
 * JSON and one-line summaries. RunDailies first has the bot win the opening levels, prepares one
 * save from that, and copies it anew for each attempt. RunEndless prepares two saves, one with
 * upgrades and one without, and plays each once. The game is booted several times on the same
 * folder, so every preparing step quits its game before the next one starts.
 */
#include "app/sim/Modes.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "app/sim/Campaign.h"
#include "app/sim/Purchases.h"
#include "app/sim/WorkFolder.h"
#include "battle/BattleStart.h"
#include "battle/modes/DailyChallenge.h"
#include "core/Game.h"
#include "core/Master.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"

namespace lh::sim {

namespace fs = std::filesystem;

namespace {

/// The rule and pattern of `date`'s challenge, read from the game's own tables.
void DescribeDay(const fs::path& resources, const fs::path& dataDir, std::uint64_t seed, DailyRow& row) {
  // Needs row.date set by the caller; rule and patternLevel keep their defaults when the date
  // yields no challenge.
  GameOptions options;
  options.resources = resources;
  options.dataDir = dataDir;
  options.seed = seed;
  options.headless = true;
  Game game(options);
  game.GetWorld().Instantiate("Services/Kept Controllers");
  // The controllers get one frame before the challenge is asked for.
  game.Step(1.0 / 60.0);
  if (const std::optional<DailyChallenge> challenge = DailyChallengeOf(row.date)) {
    row.rule = DailyRuleName(challenge->rule);
    row.patternLevel = challenge->patternLevel;
  }
  game.Quit();
}

}  // namespace

DailyResult RunDailies(const DailyOptions& options, const std::function<void(const DailyRow&)>& watch) {
  auto day = ParseDate(options.from);
  if (!day) throw std::runtime_error("not a date: '" + options.from + "' (expected YYYY-MM-DD)");
  // Declared before anything that can throw, so the folder is removed when a later step fails as
  // well.
  WorkFolder work;
  const fs::path saves = work.Path() / "saves";
  const fs::path opened = work.Path() / "opened";
  const fs::path save = work.Path() / "save";

  // The player who has just opened the daily challenge.
  CampaignOptions campaign;
  campaign.resources = options.resources;
  for (int level = 1; level <= DailyChallenge::kUnlockLevel; ++level) campaign.levels.push_back(level);
  campaign.seed = options.seed;
  campaign.attempts = options.attempts;
  // RunCampaign leaves the save before each level here, and the one before the unlock level is
  // picked up below.
  campaign.saves = saves;
  const CampaignResult first = RunCampaign(campaign);
  if (!first.allWon) throw std::runtime_error("the bot did not win levels 1 to 10, which open the daily challenge");
  // This save was taken before the unlock level was won, so the level is marked won first and the
  // stars and gems are spent after that.
  CopyFolder(saves / LevelName(DailyChallenge::kUnlockLevel), opened);
  MarkLevelsWon(options.resources, opened, options.seed, DailyChallenge::kUnlockLevel);
  SpendOnUpgrades(options.resources, opened, options.seed);

  DailyResult result;
  result.allWon = true;
  for (int i = 0; i < options.days; ++i) {
    DailyRow row;
    row.date = FormatDate(*day);
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
      // A lost attempt must not carry anything into the next one, so each starts from the
      // untouched `opened` save.
      CopyFolder(opened, save);
      // The rule belongs to the date and not to the attempt, so it is read once; the attempt then
      // plays on this same copy.
      if (attempt == 1) DescribeDay(options.resources, save, options.seed, row);
      AttemptOptions play;
      play.resources = options.resources;
      play.dataDir = save;
      play.mode = AttemptMode::Daily;
      play.seed = options.seed;
      play.now = row.date + " 12:00:00";
      row.result = PlayAttempt(play);
      row.attempts = attempt;
      // A win ends the day with row.attempts at the winning attempt. If none wins, row.result is
      // that of the last attempt.
      if (row.result.won) break;
    }
    result.allWon = result.allWon && row.result.won;
    result.days.push_back(row);
    if (watch) watch(result.days.back());
    // Steps by date and not by 24 hours, since a day with a clock change lasts 23 or 25. From
    // midnight on the 9th, 36 hours lead to about noon on the 10th; formatting and parsing then
    // drop the time of day.
    day = ParseDate(FormatDate(*day + std::chrono::hours(36)));
  }
  return result;
}

std::vector<EndlessRow> RunEndless(const fs::path& resources, const fs::path& upgradedSave, std::uint64_t seed) {
  constexpr int kLevels = 45;
  WorkFolder work;
  std::vector<EndlessRow> rows;
  for (const bool upgrades : {true, false}) {
    const fs::path save = work.Path() / (upgrades ? "upgraded" : "bare");
    if (upgrades) {
      if (!fs::is_directory(upgradedSave)) throw std::runtime_error("no save at " + upgradedSave.string());
      CopyFolder(upgradedSave, save);
    } else {
      // The bare player starts from an empty folder, so the enemy kinds have to be marked as met
      // by hand.
      fs::create_directories(save);
      MarkKindsMet(resources, save, seed);
    }
    MarkLevelsWon(resources, save, seed, kLevels);
    // Comes after the levels are marked won, so that it spends what the finished save still holds.
    if (upgrades) SpendOnUpgrades(resources, save, seed);
    AttemptOptions play;
    play.resources = resources;
    play.dataDir = save;
    play.mode = AttemptMode::Endless;
    play.seed = seed;
    play.timeLimit = kEndlessTimeLimit;
    rows.push_back({upgrades, PlayAttempt(play)});
  }
  return rows;
}

nlohmann::json ToJson(const DailyResult& result) {
  nlohmann::json days = nlohmann::json::array();
  for (const DailyRow& row : result.days) {
    const AttemptResult& r = row.result;
    days.push_back({{"date", row.date},
                    {"rule", row.rule},
                    {"patternLevel", row.patternLevel},
                    {"won", r.won},
                    {"attempts", row.attempts},
                    {"unitsPlaced", r.unitsPlaced},
                    {"unitsDead", r.unitsDead},
                    {"unitsAllowedDead", r.unitsAllowedDead},
                    {"goldLeft", r.goldLeft},
                    {"closestApproachPx", r.closestApproachPx},
                    {"battleSeconds", r.battleSeconds}});
  }
  return {{"days", days}, {"allWon", result.allWon}};
}

nlohmann::json ToJson(const std::vector<EndlessRow>& rows) {
  nlohmann::json runs = nlohmann::json::array();
  for (const EndlessRow& row : rows) {
    const AttemptResult& r = row.result;
    // "lost" is r.ended: false means the time limit stopped a battle that was still going.
    runs.push_back({{"upgrades", row.upgrades},
                    {"wave", r.wave},
                    {"lost", r.ended},
                    {"battleSeconds", r.battleSeconds},
                    {"unitsPlaced", r.unitsPlaced},
                    {"unitsDead", r.unitsDead}});
  }
  return runs;
}

std::string DailyLine(const DailyRow& row) {
  const AttemptResult& r = row.result;
  char line[256];
  // snprintf cuts a line that is too long at 255 characters instead of writing past the buffer.
  std::snprintf(line, sizeof line, "daily %s (%s, like level %d): %s in %d attempt%s, %d/%d units lost, closest %.0f px",
                row.date.c_str(), row.rule.c_str(), row.patternLevel, r.won ? "won" : "LOST", row.attempts,
                row.attempts == 1 ? "" : "s", r.unitsDead, r.unitsAllowedDead, r.closestApproachPx);
  return line;
}

std::string EndlessLine(const EndlessRow& row) {
  const AttemptResult& r = row.result;
  char line[256];
  std::snprintf(line, sizeof line, "endless %s upgrades: wave %d reached, %s after %.0f s, %d units placed",
                row.upgrades ? "with" : "without", r.wave, r.ended ? "lost" : "still holding", r.battleSeconds,
                r.unitsPlaced);
  return line;
}

}  // namespace lh::sim
