/*
 * Parses the list of levels to play and runs them one after another on a single working save. For
 * each level the save is prepared, upgrades are bought, and attempts are played until a win or the
 * limit. Each attempt leaves its effects in that save, which carries progress to the next level. A
 * second folder keeps the state before the latest attempt, for export.
 */
#include "app/sim/Campaign.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "app/sim/Purchases.h"
#include "app/sim/WorkFolder.h"

namespace lh::sim {

namespace fs = std::filesystem;

std::vector<int> ParseLevels(const std::string& text, int total, std::string& problem) {
  std::vector<int> levels;
  std::stringstream parts(text);
  std::string part;
  auto bad = [&](const std::string& why) {
    problem = "--levels '" + text + "': " + why;
    return std::vector<int>{};
  };
  while (std::getline(parts, part, ',')) {
    int first = 0, last = 0;
    char dash = 0, rest = 0;
    // The count of conversions tells the forms apart: "20" gives 1 and "1-15" gives 3, while "5x"
    // gives 2 and "1-15x" gives 4 through the trailing %c, so both are refused.
    const int n = std::sscanf(part.c_str(), "%d%c%d%c", &first, &dash, &last, &rest);
    if (n == 1) {
      last = first;
    } else if (n != 3 || dash != '-') {
      return bad("expected levels such as 1-15,20,25");
    }
    if (first < 1 || last > total || first > last)
      return bad("levels go from 1 to " + std::to_string(total) + ", each range from low to high");
    // Order and repeats are kept, so "5,5" lists level 5 twice.
    for (int level = first; level <= last; ++level) levels.push_back(level);
  }
  if (levels.empty()) return bad("no level given");
  return levels;
}

CampaignResult RunCampaign(const CampaignOptions& options, const std::function<void(const CampaignProgress&)>& watch) {
  WorkFolder work;
  const fs::path save = work.Path() / "save";
  const fs::path before = work.Path() / "before";
  fs::create_directories(save);
  if (!options.scripts.empty()) fs::create_directories(options.scripts);
  if (!options.saves.empty()) fs::create_directories(options.saves);

  CampaignResult campaign;
  campaign.seed = options.seed;
  campaign.allWon = true;
  int previous = 0;
  for (size_t index = 0; index < options.levels.size(); ++index) {
    const int level = options.levels[index];
    const fs::path from = options.fromSaves.empty() ? fs::path() : options.fromSaves / LevelName(level);
    if (!from.empty() && fs::is_directory(from)) {
      CopyFolder(from, save);
    } else if (level != previous + 1) {
      MarkLevelsWon(options.resources, save, options.seed, level - 1);
    }
    previous = level;

    LevelRow row;
    if (options.upgrades) row.upgradesBought = SpendOnUpgrades(options.resources, save, options.seed);
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
      if (watch) watch({level, static_cast<int>(index), static_cast<int>(options.levels.size()), attempt, nullptr});
      // Copied after the purchases and before play changes the save. Each attempt replaces the
      // copy, so after the loop it matches the deciding attempt.
      CopyFolder(save, before);
      AttemptOptions play;
      play.resources = options.resources;
      play.dataDir = save;
      play.level = level;
      play.seed = options.seed;
      if (!options.scripts.empty()) play.script = options.scripts / (LevelName(level) + ".txt");
      row.result = PlayAttempt(play);
      row.attempts = attempt;
      if (row.result.won) break;
    }
    if (!options.saves.empty()) CopyFolder(before, options.saves / LevelName(level));
    campaign.levels.push_back(row);
    // The row pointer refers into campaign.levels, and a later push_back may move the rows, so a
    // watcher must not keep it.
    if (watch) watch({level, static_cast<int>(index), static_cast<int>(options.levels.size()), row.attempts, &campaign.levels.back()});
    campaign.endingReached = campaign.endingReached || row.result.endingReached;
    if (!row.result.won) {
      campaign.allWon = false;
      // A player cannot go past a level never won; a run from saves plays its other levels still.
      const bool nextHasSave = index + 1 < options.levels.size() && !options.fromSaves.empty() &&
                               fs::is_directory(options.fromSaves / LevelName(options.levels[index + 1]));
      // Only the very next level is looked up: with 20, 21, 22 asked for and a save for 22 alone,
      // losing 20 ends the run.
      if (!nextHasSave) break;
    }
  }
  return campaign;
}

}  // namespace lh::sim
