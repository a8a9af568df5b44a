// lanehold: the game. Flags and exit codes are listed in the README (and in app/CommandLine.h).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/StopSignals.h"
#include "battle/BattleReport.h"
#include "battle/BattleStart.h"
#include "battle/WaveCheck.h"
#include "core/Game.h"
#include "data/DataCheck.h"
#include "engine/core/DataError.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PushInbox.h"
#include "engine/prefs/DataFolderLock.h"

namespace {

/// The resource folder, or the exit code after its problem is printed.
int LocateResources(const std::string& flagValue, const char* flag, std::filesystem::path& folder) {
  const lh::Resources::Location location = lh::Resources::Locate(flagValue, flag);
  if (location.folder.empty()) {
    std::fprintf(stderr, "lanehold: %s\n", location.problem.c_str());
    return location.named ? lh::kExitUsage : lh::kExitFailure;
  }
  folder = location.folder;
  return -1;
}

/// The date of the run's daily challenge: the day of --now, or today on the machine's clock.
std::string DailyDate(const lh::PlayOptions& play) {
  return play.now.empty() ? lh::FormatDate(std::chrono::system_clock::now()) : play.now.substr(0, 10);
}

int CheckData(const lh::LaunchOptions& options) {
  std::filesystem::path folder;
  const bool ownFolder = options.checkDataDir.empty();
  if (const int code = LocateResources(ownFolder ? options.resources : options.checkDataDir,
                                       ownFolder ? "--resources" : "--check-data", folder);
      code >= 0) {
    return code;
  }
  auto problems = lh::DataCheck::RunWithTemplates(folder);
  for (lh::DataError& problem : lh::CheckWaveEnemyTemplates(lh::Resources(folder))) problems.push_back(std::move(problem));
  for (const lh::DataError& problem : problems) std::printf("%s\n", problem.what());
  std::printf("%zu problem(s) in %s\n", problems.size(), folder.string().c_str());
  return problems.empty() ? lh::kExitOk : lh::kExitFailure;
}

int Play(const lh::LaunchOptions& launch) {
  lh::GameOptions options;
  if (const int code = LocateResources(launch.resources, "--resources", options.resources); code >= 0) return code;
  // The game does not start on broken tables: every problem is listed, not just the first.
  if (const auto problems = lh::DataCheck::Run(lh::Resources(options.resources)); !problems.empty()) {
    for (const lh::DataError& problem : problems) std::fprintf(stderr, "lanehold: %s\n", problem.what());
    return lh::kExitFailure;
  }
  options.dataDir = launch.dataDir;
  options.seed = launch.seed;
  options.headless = launch.headless;
  // A headless run opens no audio device, unless a driver is asked for (a capture to disk, say).
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  options.audio = launch.headless && !(driver && *driver) ? lh::AudioOutput::None : lh::AudioOutput::Device;
  if (!launch.openNotification.empty()) lh::PushInbox::OpenOnStart(launch.openNotification);
  options.language = launch.language;
  lh::Game game(options);
  if (!launch.language.empty() && !game.GetWorld().GetTexts().Find(launch.language)) {
    std::string codes;
    for (const auto& table : game.GetWorld().GetTexts().Tables()) codes += (codes.empty() ? "" : ", ") + table.code;
    std::fprintf(stderr, "lanehold: --lang: the game has no texts in '%s'; its languages are %s\n",
                 launch.language.c_str(), codes.c_str());
    return lh::kExitUsage;
  }
  if (!launch.backend.empty()) game.GetWorld().GetSettings().Set("backendAddress", launch.backend);
  game.AddReportSection("battle", lh::BattleReport);
  if (launch.level || launch.daily || launch.endless) {
    const char* flag = launch.level ? "--level" : launch.daily ? "--daily" : "--endless";
    if (!launch.scene.empty() && launch.scene != "Play") {
      std::fprintf(stderr, "lanehold: %s: starts a battle; it goes with --scene Play, not '%s'\n", flag,
                   launch.scene.c_str());
      return lh::kExitUsage;
    }
    const std::string problem = launch.level ? lh::StartBattleAtLevel(game, *launch.level)
                                : launch.daily ? lh::StartDailyChallenge(game, DailyDate(launch.play))
                                               : lh::StartEndless(game);
    if (!problem.empty()) {
      std::fprintf(stderr, "lanehold: %s\n", lh::FlagProblem(flag, problem).c_str());
      return lh::kExitUsage;
    }
  } else if (!launch.scene.empty() && game.GetWorld().Scenes().IndexOf(launch.scene) < 0) {
    std::string names;
    for (const std::string& name : game.GetWorld().Scenes().BuildList()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "lanehold: --scene: there is no scene named '%s'; the scenes are %s\n", launch.scene.c_str(),
                 names.c_str());
    return lh::kExitUsage;
  } else if (!game.Start(launch.scene)) {
    std::fprintf(stderr, "lanehold: the start scene cannot be loaded\n");
    return lh::kExitFailure;
  }
  if (const int code = lh::RunGame(game, launch.play); code != 0) return code;
  game.Quit();
  if (!launch.reportFile.empty()) {
    std::ofstream out(launch.reportFile);
    out << game.Report().dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "lanehold: cannot write the report to %s\n", launch.reportFile.c_str());
      return lh::kExitFailure;
    }
  }
  return lh::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  lh::CatchStopSignals();
  lh::LaunchOptions launch;
  if (const int code = lh::ReadCommandLine(argc, argv, launch); code >= 0) return code;
  try {
    return launch.checkData ? CheckData(launch) : Play(launch);
  } catch (const lh::DataFolderInUse& e) {
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    return lh::kExitFailure;
  } catch (const lh::DataError& e) {
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    return lh::kExitFailure;
  }
}
