// Records the level 1 scripts: plays level 1 from a fresh install with a scripted player and writes
// the session's input as a script. Run it again when the battle's layout or level 1 change:
//
//   lanehold_record_level1 defend tests/e2e/scripts/level1-win.txt
//   lanehold_record_level1 yield tests/e2e/scripts/level1-lose.txt

#include <cstdio>
#include <string>

#include "core/Master.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "tests/e2e/LevelOne.h"
#include "tests/e2e/ScriptedPlayer.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "defend" && std::string(argv[1]) != "yield")) {
    std::fprintf(stderr, "usage: %s defend|yield SCRIPT\n", argv[0]);
    return 2;
  }
  using lh::test::ScriptedPlayer;
  auto game = lh::test::StartLevelOne();
  lh::World& world = game->GetWorld();
  if (!world.GetSystem<lh::InputSystem>()->Record(argv[2])) return 1;
  ScriptedPlayer player(world, std::string(argv[1]) == "defend" ? ScriptedPlayer::Plan::Defend : ScriptedPlayer::Plan::Yield);
  // At most ten minutes of play.
  for (int frame = 0; frame < 36000 && !lh::Master::isLevelComplete; ++frame) {
    player.Act();
    game->Step();
  }
  std::printf("%s: %d gestures, battle %s\n", argv[2], player.Gestures(), lh::Master::isLevelComplete ? "over" : "still running");
  return lh::Master::isLevelComplete ? 0 : 1;
}
