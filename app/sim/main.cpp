// lanehold-sim: plays the campaign, or chosen levels, with the reference bot on the real game,
// headless, and writes what happened. Flags are listed in the README.

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "app/sim/Bands.h"
#include "app/sim/Campaign.h"
#include "app/sim/Modes.h"
#include "app/sim/Report.h"
#include "data/DataCheck.h"
#include "engine/core/DataError.h"
#include "engine/core/Resources.h"
#include "engine/platform/LocalClock.h"

namespace {

// The last level of the campaign: the end of the default range and the bound handed to
// ParseLevels.
constexpr int kLevels = 45;

/// The progress of a run on a terminal: one line rewritten in place.
class ProgressLine {
 public:
  // The clock starts here, so the elapsed time includes everything after construction.
  explicit ProgressLine(bool terminal) : terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

  // Called as the campaign advances, with p.row set once a level is done. On a terminal it redraws
  // the line each time; otherwise it prints one lasting line per finished level and nothing in
  // between.
  void Show(const lh::sim::CampaignProgress& p) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (p.row && !terminal_) {
      std::printf("%s\n", lh::sim::LevelLine(*p.row).c_str());
      // Flushed so that a reader of a pipe or a log file sees each level when it ends, not when
      // the buffer fills.
      std::fflush(stdout);
    }
    if (!terminal_) return;
    // A finished level counts as done although index still points at it. At index 9 of 45 with a
    // row, done is 10; after 200 s that is 20 s a level, so 35 levels give about 700 s left. With
    // none done there is no estimate.
    const int done = p.index + (p.row ? 1 : 0);
    const double left = done > 0 ? elapsed / done * (p.count - done) : 0;
    // The carriage return and the erase sequence clear the old text, so a shorter line leaves no
    // tail behind.
    std::fprintf(stderr, "\r\033[Klevel %d of %d, attempt %d, %.0f s so far", p.level, kLevels, p.attempt, elapsed);
    if (done > 0) std::fprintf(stderr, ", about %.0f s left", left);
    std::fflush(stderr);
  }
  // Clears the progress line before results are printed over it; does nothing when there is no
  // terminal.
  void Finish() {
    if (terminal_) std::fprintf(stderr, "\r\033[K");
  }

 private:
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
};

// A file that cannot be opened leaves the stream failed and the write does nothing, so one check
// after it covers both cases.
bool WriteJson(const std::string& file, const nlohmann::json& json) {
  std::ofstream out(file);
  out << json.dump(2) << "\n";
  if (!out) std::fprintf(stderr, "lanehold-sim: cannot write %s\n", file.c_str());
  return static_cast<bool>(out);
}

/// The daily challenges and the endless mode; the exit code (1 when a day was never won).
int PlayModes(const std::string& resources, int days, std::string from, bool endless, const std::string& fromSaves,
              std::uint64_t seed, int attempts, const std::string& jsonFile) {
  // The folder is settled before anything is played. A folder the location reports as named gives
  // exit code 2, the code for wrong usage, and any other failure gives 1.
  const lh::Resources::Location location = lh::Resources::Locate(resources);
  if (location.folder.empty()) {
    std::fprintf(stderr, "lanehold-sim: %s\n", location.problem.c_str());
    return location.named ? 2 : 1;
  }
  if (from.empty()) from = lh::FormatDate(std::chrono::system_clock::now());
  // Checked here although RunDailies parses the date too, so that a mistyped flag ends with 2
  // instead of the 1 of a failed run.
  if (!lh::ParseDate(from)) {
    std::fprintf(stderr, "lanehold-sim: --from: expected a date YYYY-MM-DD, not '%s'\n", from.c_str());
    return 2;
  }
  try {
    nlohmann::json json = nlohmann::json::object();
    bool allWon = true;
    // Zero days means that only the endless mode was asked for; allWon then stays true and cannot
    // affect the exit code.
    if (days > 0) {
      lh::sim::DailyOptions options;
      options.resources = location.folder;
      options.from = from;
      options.days = days;
      options.seed = seed;
      options.attempts = attempts;
      // Each day is printed as soon as it is decided, since a long series would otherwise stay
      // silent to its end.
      const lh::sim::DailyResult result = lh::sim::RunDailies(options, [](const lh::sim::DailyRow& row) {
        std::printf("%s\n", lh::sim::DailyLine(row).c_str());
        std::fflush(stdout);
      });
      json["daily"] = lh::sim::ToJson(result);
      allWon = result.allWon;
      int won = 0;
      for (const auto& day : result.days) won += day.result.won;
      std::printf("daily: %d of %d days won%s\n", won, days, allWon ? "" : " (a day the bot never won: UNWINNABLE)");
    }
    if (endless) {
      // main has already refused --endless without --from-saves, so the path is never built from
      // an empty folder name.
      const auto rows = lh::sim::RunEndless(location.folder, std::filesystem::path(fromSaves) / "level-45", seed);
      json["endless"] = lh::sim::ToJson(rows);
      for (const auto& row : rows) std::printf("%s\n", lh::sim::EndlessLine(row).c_str());
    }
    if (!jsonFile.empty() && !WriteJson(jsonFile, json)) return 1;
    // Only the daily challenges decide the code; an endless run is expected to end in a loss.
    return allWon ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanehold-sim: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"lanehold-sim: the reference bot plays the campaign on the real game, headless"};
  bool campaign = false;
  std::string levelsText;
  std::uint64_t seed = 1;
  int runs = 1;
  std::string jsonFile, scripts, saves, fromSaves, resources;
  bool noUpgrades = false;
  bool checkBands = false;
  // Shared by the campaign levels and the daily challenges; the endless mode does not use it.
  int attempts = 4;
  cli.add_flag("--campaign", campaign, "play the campaign from a fresh save: levels 1 to 45 in order");
  cli.add_option("--levels", levelsText, "play these levels only, e.g. 1-15 or 1-15,20,25 (in order)");
  cli.add_option("--seed", seed, "seed of every battle's random source (default 1)");
  cli.add_option("--runs", runs, "play the run N times, with seeds S, S+1, ...; prints win rates per level")
      ->check(CLI::PositiveNumber);
  cli.add_option("--json", jsonFile, "write the results as JSON to FILE")->type_name("FILE");
  cli.add_option("--scripts", scripts, "write the input script of each level's deciding attempt to DIR/level-NN.txt")
      ->type_name("DIR");
  cli.add_option("--saves", saves, "write the save before each level's deciding attempt to DIR/level-NN/")
      ->type_name("DIR");
  cli.add_option("--from-saves", fromSaves, "start a level from the save DIR/level-NN/ when there is one (as --saves writes them)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--no-upgrades", noUpgrades, "never spend stars or gems");
  cli.add_option("--attempts", attempts, "attempts at most per level (default 4: the first and three replays)")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--check-bands", checkBands,
               "judge the difficulty bands of docs/balance.md; exit 1 when one breaks (with --campaign, also plays "
               "the campaign without upgrades; with --no-upgrades, only the upgrades band)");
  cli.add_option("--resources", resources, "folder of the game's resources")->type_name("DIR");
  // Stays 0 unless --daily is given, and the positive check on the option makes that a sure sign
  // of its absence.
  int dailyDays = 0;
  std::string dailyFrom;
  bool endless = false;
  cli.add_option("--daily", dailyDays,
                 "play the daily challenges of N days from --from (default today) as a player who has just won "
                 "level 10; exit 1 when a day is never won")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  cli.add_option("--from", dailyFrom, "the first date of --daily, YYYY-MM-DD (default: today)")->type_name("DATE");
  cli.add_flag("--endless", endless,
               "play the endless mode with the upgrades of the save --from-saves DIR/level-45 and with none; "
               "print the wave reached");
  // Returns from main by itself on a bad flag or a call for help, so the code below sees only
  // parsed options.
  CLI11_PARSE(cli, argc, argv);

  // The modes past the campaign are handled completely in this branch, and the campaign path below
  // never runs with them.
  if (dailyDays > 0 || endless) {
    if (campaign || !levelsText.empty()) {
      std::fprintf(stderr, "lanehold-sim: --daily and --endless play on their own, without --campaign or --levels\n");
      return 2;
    }
    if (endless && fromSaves.empty()) {
      std::fprintf(stderr, "lanehold-sim: --endless takes its upgraded player from --from-saves DIR (DIR/level-45)\n");
      return 2;
    }
    return PlayModes(resources, dailyDays, dailyFrom, endless, fromSaves, seed, attempts, jsonFile);
  }
  // Nothing is played by default: a bare call gets the list of choices and exit code 2.
  if (!campaign && levelsText.empty()) {
    std::fprintf(stderr, "lanehold-sim: say what to play: --campaign, --levels A-B, --daily N or --endless\n");
    return 2;
  }
  lh::sim::CampaignOptions options;
  const lh::Resources::Location location = lh::Resources::Locate(resources);
  if (location.folder.empty()) {
    std::fprintf(stderr, "lanehold-sim: %s\n", location.problem.c_str());
    return location.named ? 2 : 1;
  }
  options.resources = location.folder;
  // With --campaign alone the text becomes "1-45" and goes through the same parser as a typed
  // range. If both flags are given, --levels picks the levels.
  if (levelsText.empty()) levelsText = "1-" + std::to_string(kLevels);
  std::string problem;
  options.levels = lh::sim::ParseLevels(levelsText, kLevels, problem);
  // An empty list is the parser's sign of failure, with the reason in `problem`.
  if (options.levels.empty()) {
    std::fprintf(stderr, "lanehold-sim: %s\n", problem.c_str());
    return 2;
  }
  options.attempts = attempts;
  options.upgrades = !noUpgrades;
  options.fromSaves = fromSaves;

  try {
    // The data is checked before the first battle, and every problem is printed, not just the
    // first, so that they can be mended together.
    if (const auto problems = lh::DataCheck::Run(lh::Resources(options.resources)); !problems.empty()) {
      for (const lh::DataError& p : problems) std::fprintf(stderr, "lanehold-sim: %s\n", p.what());
      return 1;
    }
    // Both streams must be terminals. With stdout sent to a file, the level lines go there instead
    // of the rewritten line.
    ProgressLine progress(isatty(STDERR_FILENO) && isatty(STDOUT_FILENO));
    auto watch = [&progress](const lh::sim::CampaignProgress& p) { progress.Show(p); };
    std::vector<lh::sim::CampaignResult> results;
    for (int run = 0; run < runs; ++run) {
      // Run 0 uses the seed as given: --seed 5 --runs 3 plays with 5, 6 and 7.
      options.seed = seed + static_cast<std::uint64_t>(run);
      // The scripts and saves are those of the first run.
      options.scripts = run == 0 ? scripts : "";
      options.saves = run == 0 ? saves : "";
      results.push_back(lh::sim::RunCampaign(options, watch));
    }
    progress.Finish();

    // The table and the top level of the JSON describe the first run alone, even when there are
    // more.
    nlohmann::json json = lh::sim::ToJson(results.front());
    std::printf("%s", lh::sim::Table(results.front()).c_str());
    bool bandsHeld = true;
    if (checkBands) {
      std::optional<lh::sim::CampaignResult> bare;
      // The comparison run is played only for a full campaign from a fresh save with upgrades. In
      // other cases `bare` stays empty and CheckBands gets a null pointer.
      if (campaign && fromSaves.empty() && !noUpgrades) {
        lh::sim::CampaignOptions without = options;
        // The loop above left options.seed at the last run's seed; the comparison has to use that
        // of the first run, which is the one judged.
        without.seed = seed;
        without.upgrades = false;
        // After a single run these still name the user's folders, and the comparison run would
        // write over the first run's scripts and saves.
        without.scripts.clear();
        without.saves.clear();
        bare = lh::sim::RunCampaign(without, watch);
        progress.Finish();
      }
      // A run without upgrades is judged by the upgrades band alone: it must stop in stage 3.
      const std::vector<lh::sim::Band> judged =
          noUpgrades ? std::vector<lh::sim::Band>{lh::sim::CheckUpgradesBand(results.front())}
                     : lh::sim::CheckBands(results.front(), bare ? &*bare : nullptr);
      nlohmann::json bands = nlohmann::json::array();
      for (const lh::sim::Band& band : judged) {
        std::printf("band %-8s %s  %s\n", band.name.c_str(), band.held ? "holds" : "BROKEN", band.detail.c_str());
        bands.push_back({{"band", band.name}, {"held", band.held}, {"detail", band.detail}});
        // Gathers the verdict without leaving the loop, so every band is printed and stored even
        // after one has broken.
        bandsHeld = bandsHeld && band.held;
      }
      json["bands"] = bands;
    }
    // Rates need more than one run. The "runs" array holds all of them, so the first run appears
    // there as well as at the top level.
    if (runs > 1) {
      const nlohmann::json rates = lh::sim::WinRates(results);
      std::printf("\nover %d runs, seeds %llu to %llu:\n%s", runs, static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(seed + runs - 1), lh::sim::WinRateTable(rates).c_str());
      json["winRates"] = rates;
      json["runs"] = nlohmann::json::array();
      for (const auto& r : results) json["runs"].push_back(lh::sim::ToJson(r));
    }
    // A file that could not be written gives 1 even if all bands held.
    if (!jsonFile.empty() && !WriteJson(jsonFile, json)) return 1;
    // A lost level does not change the exit code by itself; without --check-bands the result is 0
    // however the bot fared.
    return bandsHeld ? 0 : 1;
  } catch (const lh::DataError& e) {
    std::fprintf(stderr, "lanehold-sim: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanehold-sim: %s\n", e.what());
    return 1;
  }
}
