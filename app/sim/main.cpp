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
#include "app/sim/Report.h"
#include "data/DataCheck.h"
#include "engine/core/DataError.h"
#include "engine/core/Resources.h"

namespace {

constexpr int kLevels = 45;

/// The progress of a run on a terminal: one line rewritten in place.
class ProgressLine {
 public:
  explicit ProgressLine(bool terminal) : terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

  void Show(const lh::sim::CampaignProgress& p) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (p.row && !terminal_) {
      std::printf("%s\n", lh::sim::LevelLine(*p.row).c_str());
      std::fflush(stdout);
    }
    if (!terminal_) return;
    const int done = p.index + (p.row ? 1 : 0);
    const double left = done > 0 ? elapsed / done * (p.count - done) : 0;
    std::fprintf(stderr, "\r\033[Klevel %d of %d, attempt %d, %.0f s so far", p.level, kLevels, p.attempt, elapsed);
    if (done > 0) std::fprintf(stderr, ", about %.0f s left", left);
    std::fflush(stderr);
  }
  void Finish() {
    if (terminal_) std::fprintf(stderr, "\r\033[K");
  }

 private:
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
};

bool WriteJson(const std::string& file, const nlohmann::json& json) {
  std::ofstream out(file);
  out << json.dump(2) << "\n";
  if (!out) std::fprintf(stderr, "lanehold-sim: cannot write %s\n", file.c_str());
  return static_cast<bool>(out);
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
  CLI11_PARSE(cli, argc, argv);

  if (!campaign && levelsText.empty()) {
    std::fprintf(stderr, "lanehold-sim: say what to play: --campaign, or --levels A-B\n");
    return 2;
  }
  lh::sim::CampaignOptions options;
  options.resources = lh::Resources::Locate(resources, argv[0]);
  if (levelsText.empty()) levelsText = "1-" + std::to_string(kLevels);
  std::string problem;
  options.levels = lh::sim::ParseLevels(levelsText, kLevels, problem);
  if (options.levels.empty()) {
    std::fprintf(stderr, "lanehold-sim: %s\n", problem.c_str());
    return 2;
  }
  options.attempts = attempts;
  options.upgrades = !noUpgrades;
  options.fromSaves = fromSaves;

  try {
    if (const auto problems = lh::DataCheck::Run(lh::Resources(options.resources)); !problems.empty()) {
      for (const lh::DataError& p : problems) std::fprintf(stderr, "lanehold-sim: %s\n", p.what());
      return 1;
    }
    ProgressLine progress(isatty(STDERR_FILENO) && isatty(STDOUT_FILENO));
    auto watch = [&progress](const lh::sim::CampaignProgress& p) { progress.Show(p); };
    std::vector<lh::sim::CampaignResult> results;
    for (int run = 0; run < runs; ++run) {
      options.seed = seed + static_cast<std::uint64_t>(run);
      // The scripts and saves are those of the first run.
      options.scripts = run == 0 ? scripts : "";
      options.saves = run == 0 ? saves : "";
      results.push_back(lh::sim::RunCampaign(options, watch));
    }
    progress.Finish();

    nlohmann::json json = lh::sim::ToJson(results.front());
    std::printf("%s", lh::sim::Table(results.front()).c_str());
    bool bandsHeld = true;
    if (checkBands) {
      std::optional<lh::sim::CampaignResult> bare;
      if (campaign && fromSaves.empty() && !noUpgrades) {
        lh::sim::CampaignOptions without = options;
        without.seed = seed;
        without.upgrades = false;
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
        bandsHeld = bandsHeld && band.held;
      }
      json["bands"] = bands;
    }
    if (runs > 1) {
      const nlohmann::json rates = lh::sim::WinRates(results);
      std::printf("\nover %d runs, seeds %llu to %llu:\n%s", runs, static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(seed + runs - 1), lh::sim::WinRateTable(rates).c_str());
      json["winRates"] = rates;
      json["runs"] = nlohmann::json::array();
      for (const auto& r : results) json["runs"].push_back(lh::sim::ToJson(r));
    }
    if (!jsonFile.empty() && !WriteJson(jsonFile, json)) return 1;
    return bandsHeld ? 0 : 1;
  } catch (const lh::DataError& e) {
    std::fprintf(stderr, "lanehold-sim: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanehold-sim: %s\n", e.what());
    return 1;
  }
}
