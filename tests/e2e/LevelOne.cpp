/*
 * Boots a headless game into level 1 for the tests and locates the input scripts they replay.
 */
#include "tests/e2e/LevelOne.h"

#include <stdexcept>
#include <string>

#include "battle/BattleReport.h"
#include "app/BattleStart.h"
#include "progress/StatsReport.h"

namespace lh::test {

std::unique_ptr<HeadlessGame> StartLevelOne(const std::filesystem::path& dataDir) {
  auto game = std::make_unique<HeadlessGame>(1, std::filesystem::path{}, dataDir);
  // An empty string means the battle started; other text becomes the exception's message.
  if (const std::string problem = StartBattleAtLevel(game->GetGame(), 1); !problem.empty())
    throw std::runtime_error(problem);
  game->GetGame().AddReportSection("battle", BattleReport);
  game->GetGame().AddReportSection("stats", StatsReport);
  // Scripts are timed from after this one frame.
  game->Step();
  return game;
}

// The path is fixed at compile time, so the source tree must still exist at run time.
std::filesystem::path ScriptFolder() { return std::filesystem::path(__FILE__).parent_path() / "scripts"; }

}  // namespace lh::test
