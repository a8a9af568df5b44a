// lanehold: the game. Flags and exit codes are listed in the README (and in app/CommandLine.h).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/StopSignals.h"
#include "battle/BattleReport.h"
#include "app/BattleStart.h"
#include "battle/WaveCheck.h"
#include "app/Game.h"
#include "app/ContentCheck.h"
#include "data/DataCheck.h"
#include "engine/core/DataError.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FirstFrame.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PushInbox.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/render/DriverWarmup.h"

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
  auto problems = lh::ContentCheck::Run(folder);
  for (lh::DataError& problem : lh::CheckWaveEnemyTemplates(lh::Resources(folder))) problems.push_back(std::move(problem));
  for (const lh::DataError& problem : problems) std::printf("%s\n", problem.what());
  std::printf("%zu problem(s) in %s\n", problems.size(), folder.string().c_str());
  return problems.empty() ? lh::kExitOk : lh::kExitFailure;
}

/// The check of the tables under `folder`, on a thread of its own: the game is put together beside
/// it, as the two read different files, and starts only once the check has passed.
std::future<std::vector<lh::DataError>> CheckTables(const std::filesystem::path& folder) {
  return std::async(std::launch::async, [folder] { return lh::DataCheck::Run(lh::Resources(folder)); });
}

/// False, with every problem printed, when the check found the tables broken: the game does not
/// start on them, and every problem is listed, not just the first.
bool TablesSound(std::future<std::vector<lh::DataError>>& check) {
  const auto problems = check.get();
  for (const lh::DataError& problem : problems) std::fprintf(stderr, "lanehold: %s\n", problem.what());
  return problems.empty();
}

lh::GameOptions GameOptionsFor(const lh::LaunchOptions& launch, const std::filesystem::path& resources) {
  lh::GameOptions options;
  options.resources = resources;
  options.dataDir = launch.dataDir;
  options.seed = launch.seed;
  options.headless = launch.headless;
  // A headless run opens no audio device, unless a driver is asked for (a capture to disk, say).
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  options.audio = launch.headless && !(driver && *driver) ? lh::AudioOutput::None : lh::AudioOutput::Device;
  options.language = launch.language;
  return options;
}

/// Starts the battle of --level, --daily or --endless; the exit code when it cannot.
int StartBattle(lh::Game& game, const lh::LaunchOptions& launch) {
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
  return -1;
}

/// Opens a battle, the scene of --scene or the start scene; the exit code when it cannot.
int OpenFirstScreen(lh::Game& game, const lh::LaunchOptions& launch) {
  if (launch.level || launch.daily || launch.endless) return StartBattle(game, launch);
  if (!launch.scene.empty() && game.GetWorld().Scenes().IndexOf(launch.scene) < 0) {
    std::string names;
    for (const std::string& name : game.GetWorld().Scenes().BuildList()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "lanehold: --scene: there is no scene named '%s'; the scenes are %s\n", launch.scene.c_str(),
                 names.c_str());
    return lh::kExitUsage;
  }
  if (!game.Start(launch.scene)) {
    std::fprintf(stderr, "lanehold: the start scene cannot be loaded\n");
    return lh::kExitFailure;
  }
  return -1;
}

/// The exit code when --lang names a language the game has no texts in.
int CheckLanguage(lh::Game& game, const std::string& language) {
  const lh::Texts& texts = game.GetWorld().GetTexts();
  if (language.empty() || texts.Find(language)) return -1;
  std::string codes;
  for (const auto& table : texts.Tables()) codes += (codes.empty() ? "" : ", ") + table.code;
  std::fprintf(stderr, "lanehold: --lang: the game has no texts in '%s'; its languages are %s\n", language.c_str(),
               codes.c_str());
  return lh::kExitUsage;
}

/// Writes the run's report to `file` (none when empty); the exit code.
int WriteReport(lh::Game& game, const std::string& file) {
  if (file.empty()) return lh::kExitOk;
  std::ofstream out(file);
  out << game.Report().dump(2) << "\n";
  if (!out) {
    std::fprintf(stderr, "lanehold: cannot write the report to %s\n", file.c_str());
    return lh::kExitFailure;
  }
  return lh::kExitOk;
}

int Play(const lh::LaunchOptions& launch) {
  std::filesystem::path resources;
  if (const int code = LocateResources(launch.resources, "--resources", resources); code >= 0) return code;
  // A player's windowed start holds back what its first frame does not draw (FirstFrame.h);
  // replays and headless runs do everything as it comes.
  std::optional<lh::FirstFrame::Hold> firstFrame;
  if (!launch.headless && launch.play.input.empty()) firstFrame.emplace();
  std::future<std::vector<lh::DataError>> tableCheck = CheckTables(resources);
  // The window's renderer loads a GL driver: loaded now, beside the game being put together, after
  // the check's threads have started (the loader makes a new thread wait while it loads).
  std::optional<lh::DriverWarmup> driver;
  if (!launch.headless) driver.emplace();
  if (!launch.openNotification.empty()) lh::PushInbox::OpenOnStart(launch.openNotification);
  std::unique_ptr<lh::Game> made;
  try {
    made = std::make_unique<lh::Game>(GameOptionsFor(launch, resources));
  } catch (...) {
    // Broken tables are the first thing to tell, whatever else went wrong.
    if (!TablesSound(tableCheck)) return lh::kExitFailure;
    throw;
  }
  if (!TablesSound(tableCheck)) return lh::kExitFailure;
  lh::Game& game = *made;
  if (const int code = CheckLanguage(game, launch.language); code >= 0) return code;
  if (!launch.backend.empty()) game.GetWorld().GetSettings().Set("backendAddress", launch.backend);
  game.AddReportSection("battle", lh::BattleReport);
  if (const int code = OpenFirstScreen(game, launch); code >= 0) return code;
  if (const int code = lh::RunGame(game, launch.play); code != 0) return code;
  game.Quit();
  return WriteReport(game, launch.reportFile);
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
