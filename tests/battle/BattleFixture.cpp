/*
 * Starts a battle for a test and drives it frame by frame. Level plans are turned into an XML
 * table, which replaces the shipped one in a temporary resource folder that the game is then
 * started on. The helpers work on the running game and on Master's pointers, so a StartBattle must
 * come before them. The fixture declares the table before the game, so the game is destroyed
 * first, while its folder still exists.
 */
#include "tests/battle/BattleFixture.h"

#include <fstream>
#include <sstream>

#include "app/BattleStart.h"
#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {
namespace fs = std::filesystem;

namespace {

// Levels are numbered from 1 in the order of the vector, so the second plan is level 2. Texts go
// in unescaped: an enemy id must hold no XML markup.
std::string LevelTableXml(const std::vector<LevelPlan>& levels) {
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDataCollection>\n  <Levels>\n";
  int index = 1;
  for (const LevelPlan& level : levels) {
    x << "    <Level>\n      <LevelIndex>" << index++ << "</LevelIndex>\n"
      << "      <NumberOfLanes>" << level.lanes << "</NumberOfLanes>\n"
      << "      <NumberOfPositionsCanBuildUnitInLane>" << level.positions << "</NumberOfPositionsCanBuildUnitInLane>\n"
      << "      <NumberOfUnitsAllowedDead>" << level.allowedDead << "</NumberOfUnitsAllowedDead>\n"
      << "      <InitialGold>" << level.gold << "</InitialGold>\n      <Waves>\n";
    for (const auto& wave : level.waves) {
      x << "        <Wave>\n          <Sequences>\n";
      for (const auto& sequence : wave) {
        x << "            <Sequence>\n              <Time>" << sequence.time << "</Time>\n              <Enemies>\n";
        for (const auto& enemy : sequence.enemies)
          x << "                <Enemy>\n                  <EnemyID>" << enemy.id << "</EnemyID>\n"
            << "                  <Lane>" << enemy.lane << "</Lane>\n                </Enemy>\n";
        x << "              </Enemies>\n            </Sequence>\n";
      }
      x << "          </Sequences>\n        </Wave>\n";
    }
    x << "      </Waves>\n    </Level>\n";
  }
  x << "  </Levels>\n</LevelDataCollection>\n";
  return x.str();
}

}  // namespace

LevelTableResources::LevelTableResources(const std::vector<LevelPlan>& levels) {
  // Pictures, sounds and fonts are linked; the text resources are copied, as the store lists them
  // by their paths below its own folder.
  const fs::path shipped = ResourceFolder();
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const fs::path name = entry.path().filename();
    if (name == "Textures" || name == "Audios" || name == "Fonts")
      fs::create_directory_symlink(entry.path(), Path() / name);
    else
      fs::copy(entry.path(), Path() / name, fs::copy_options::recursive);
  }
  // Overwriting is possible because Data was copied: through a link, this would change the shipped
  // table.
  std::ofstream(Path() / "Data" / "Levels" / "LevelData.xml", std::ios::trunc) << LevelTableXml(levels);
}

void BattleTest::StartBattle(int level) {
  game = std::make_unique<HeadlessGame>();
  // The start returns an error text, empty on success. A failed ASSERT leaves only this function,
  // not the test that called it.
  ASSERT_EQ(StartBattleAtLevel(game->GetGame(), level), "");
  Step();
}

void BattleTest::StartBattle(const std::vector<LevelPlan>& levels, int level) {
  table = std::make_unique<LevelTableResources>(levels);
  game = std::make_unique<HeadlessGame>(1, table->Path());
  ASSERT_EQ(StartBattleAtLevel(game->GetGame(), level), "");
  Step();
}

// These accessors read Master's pointer at each call, so they give the new battle's object after a
// reload; a reference kept from before does not follow.
GameplayController& BattleTest::gameplay() { return *Master::Gameplay; }
LaneController& BattleTest::lanes() { return *Master::Lane; }
LevelController& BattleTest::spawner() { return *Master::Level; }
UIControllerGameplay& BattleTest::hud() { return *Master::UIGameplay; }
TouchController& BattleTest::touch() { return *Master::Touch; }

bool BattleTest::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // The cast rounds down and the 1 makes up for it, so even a limit of 0 seconds allows one frame.
  // `done` is asked before each step and once after the last; if it already holds, no frame runs.
  const int frames = static_cast<int>(maxSeconds / HeadlessGame::kFrame) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

double BattleTest::RunUntilRunning() {
  // ASSERT cannot be used in a function that returns a value, so after a timeout the test goes on
  // with the current time.
  EXPECT_TRUE(RunUntil([] { return Master::isGameStart; }, 10)) << "the level title never finished";
  return world().GetTime().GameTime();
}

// With `holdFrames` 3 this queues a press, two moves and a release stamped two frames after the
// press. Only one frame is run here; for a longer hold the caller must step on until the release.
void BattleTest::Tap(Vec2 worldPoint, int holdFrames) {
  const Vec2 at = hud().camera->WorldToVirtualPoint(worldPoint);
  auto* input = world().GetSystem<InputSystem>();
  const double now = world().GetTime().RealTimeSinceStartup();
  // A press and its release queued together are seen in consecutive frames.
  std::vector<InputEvent> events{{now, InputEvent::Kind::Down, at, {}}};
  for (int i = 1; i < holdFrames; ++i) events.push_back({now, InputEvent::Kind::Move, at, {}});
  events.push_back({now + (holdFrames - 1) * HeadlessGame::kFrame, InputEvent::Kind::Up, at, {}});
  input->Replay(std::move(events));
  Step();
}

// The result is a separate list, so a caller can destroy the enemies while looping over it. The
// pointers own nothing and should not be kept across frames.
std::vector<Entity*> BattleTest::Enemies() {
  std::vector<Entity*> found;
  for (const auto& child : gameplay().enemiesRoot->Children()) {
    if (!child->IsDestroyed() && child->CompareTag("Enemy")) found.push_back(child.get());
  }
  return found;
}

Entity& BattleTest::DropCoin(Vec2 worldPoint) {
  Entity* coin = world().Instantiate("GoldDrop", gameplay().gameplayRoot.Get());
  coin->SetPosition(worldPoint);
  return *coin;
}

}  // namespace lh::test
