/*
 * Plays one battle without a window, with a bot in the player's place, and gathers figures on how
 * it went. PlayAttempt builds a Game, starts the mode asked for and then loops: the bot acts on
 * the field as it stands, the game steps one fixed frame, and the new state is read. Until the
 * battle ends the loop follows the nearest enemy and, through CoinWatch, the tapped coins; in the
 * ending frame it copies the figures into the result. Later frames let the bot answer the result
 * dialog or the ending. Setup problems are thrown as runtime_error.
 */
#include "app/sim/Attempt.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/sim/Bot.h"
#include "app/sim/Field.h"
#include "battle/BattleStart.h"
#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "battle/LevelController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/modes/BattleMode.h"
#include "battle/units/BattleRecord.h"
#include "core/Game.h"
#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/render/RenderSystem.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/ending/EndingController.h"

namespace lh::sim {

namespace {

// Game seconds per step, a constant rather than a measured time, so a slow machine does not change
// the step size.
constexpr double kFrame = 1.0 / 60.0;
/// Real seconds the attempt waits for the next scene after the result button, and after the
/// ending has started.
constexpr double kAfterResult = 3.0;

/// The enemy health level `level` sends, as the battle grows each enemy for it.
double TotalHealth(const LevelDataController::LevelData& level, int number, int& enemies) {
  const EnemyDataController* store = Master::EnemyData.Get();
  double total = 0;
  enemies = 0;
  for (const auto& wave : level.ListWaves)
    for (const auto& sequence : wave.ListSequences)
      for (const auto& at : sequence.ListEnemyAtSequence) {
        // Counted before the lookup: an enemy whose id is unknown still counts but adds no health.
        ++enemies;
        const EnemyDataController::EnemyData* kind = store ? store->GetEnemyDataByID(at.EnemyID) : nullptr;
        if (kind)
          total += Master::IncreaseValues(kind->Health, number - 1, EnemyDataController::IncreaseStatsPerLevel::health);
      }
  return total;
}

/// Follows the coins of the battle: which have been tapped, which still lie on the field.
class CoinWatch {
 public:
  // Call it after every step: a coin is counted the first time it is seen collecting, so one that
  // starts and vanishes between two looks would be missed.
  void Look(const Field& field) {
    // Forgets coins whose entity is gone. The total is kept in collected_, so it does not shrink
    // with the list.
    std::erase_if(collecting_, [](const Handle<Entity>& coin) { return !coin; });
    for (GoldDrop* coin : field.coins) {
      if (!coin->IsCollecting()) continue;
      // A coin keeps collecting over several frames; finding its entity in the list stops it from
      // being counted again.
      const bool known = std::any_of(collecting_.begin(), collecting_.end(),
                                     [&](const Handle<Entity>& c) { return c.Get() == &coin->GetEntity(); });
      if (!known) {
        collecting_.emplace_back(&coin->GetEntity());
        ++collected_;
      }
    }
  }
  int Collected() const { return collected_; }
  // Coins on the field that nobody has tapped; when the battle ends these are the missed ones.
  static int Lying(const Field& field) {
    int lying = 0;
    for (const GoldDrop* coin : field.coins)
      if (!coin->IsCollecting()) ++lying;
    return lying;
  }

 private:
  std::vector<Handle<Entity>> collecting_;
  int collected_ = 0;
};

}  // namespace

AttemptResult PlayAttempt(const AttemptOptions& options) {
  GameOptions gameOptions;
  gameOptions.resources = options.resources;
  gameOptions.dataDir = options.dataDir;
  gameOptions.seed = options.seed;
  gameOptions.headless = true;
  Game game(gameOptions);
  // The daily challenge takes the first ten characters of options.now, its date part. The level
  // number is used only when the mode is neither Daily nor Endless.
  const std::string problem = options.mode == AttemptMode::Daily     ? StartDailyChallenge(game, options.now.substr(0, 10))
                              : options.mode == AttemptMode::Endless ? StartEndless(game)
                                                                     : StartBattleAtLevel(game, options.level);
  if (!problem.empty()) throw std::runtime_error(problem);
  World& world = game.GetWorld();
  world.GetSystem<RenderSystem>()->SetOffscreenSize(1280, 720);
  // As the game's headless runs do: the local clock runs on the frame clock from a set moment, and
  // no frame runs ahead of an outside answer.
  const auto start = ParseDateTime(options.now);
  if (!start) throw std::runtime_error("not a local time: '" + options.now + "'");
  world.AddSystem<LocalClockSystem>(std::make_unique<FrameLocalClock>(*start, world.GetTime()));
  auto* input = world.GetSystem<InputSystem>();
  if (!options.script.empty() && !input->Record(options.script))
    throw std::runtime_error("cannot write the input script " + options.script.string());

  AttemptResult result;
  result.level = options.level;
  Bot bot(world);
  CoinWatch coins;
  // The maximum stands for "no enemy seen yet", and -1 in the two times below for "not happened
  // yet".
  float closest = std::numeric_limits<float>::max();
  double battleStart = -1;
  double leftAt = -1;
  bool ended = false;
  const GameplayController* battle = nullptr;

  for (;;) {
    // The bot sees the field as the previous step left it, and its input is in place before the
    // next step runs.
    bot.Act(Field::Look());
    world.MainThread()->WaitForAnswers();
    game.Step(kFrame);
    const Time& time = world.GetTime();
    GameplayController* gameplay = Master::Gameplay.Get();
    if (!ended) {
      // The level's totals are taken once, in the first frame that has a battle controller; the
      // pointer serves only as the mark that this was done.
      if (!battle && gameplay) {
        battle = gameplay;
        if (const LevelController* level = Master::Level.Get()) {
          const DailyChallenge* daily = BattleMode::Daily();
          result.totalEnemyHealth =
              TotalHealth(level->currentLevelData, daily ? daily->patternLevel : options.level, result.enemies);
          result.unitsAllowedDead = level->currentLevelData.NumberOfUnitsAllowedDead;
        }
      }
      if (!gameplay) throw std::runtime_error("the battle scene has no battle controller");
      const Entity* left = gameplay->outOfScreenPos[GameplayController::Left].Get();
      const Entity* right = gameplay->outOfScreenPos[GameplayController::Right].Get();
      const float escapeX = left ? left->Position().x : 0;
      // Half the distance between the two off-screen points, in pixels. With the points at x = -8
      // and x = 8 this is 8 units times kPixelsPerUnit.
      if (left && right) result.middlePx = (right->Position().x - escapeX) * kPixelsPerUnit / 2;
      // The time limit runs from the moment the game really starts, not from the loading of the
      // scene.
      if (Master::isGameStart && battleStart < 0) battleStart = time.GameTime();
      const Field field = Field::Look();
      for (const EnemyController* enemy : field.enemies) {
        // Distances are measured from the left off-screen point, so a smaller value means an enemy
        // nearer to escaping.
        closest = std::min(closest, (enemy->GetEntity().Position().x - escapeX) * kPixelsPerUnit);
      }
      coins.Look(field);
      const bool timeUp = battleStart >= 0 && time.GameTime() - battleStart > options.timeLimit;
      // The figures are copied in the very frame the battle ends, before the result dialog or a
      // scene change can alter them.
      if (Master::isLevelComplete || timeUp) {
        ended = true;
        result.ended = Master::isLevelComplete;
        // Running out of time is not a win: the level has to be complete and not lost.
        result.won = Master::isLevelComplete && !gameplay->IsLost();
        result.unitsDead = gameplay->unitsDead;
        result.goldLeft = gameplay->gold;
        result.goldCollected = gameplay->goldCollected;
        result.unitsPlaced = BattleRecord::UnitsPlaced();
        result.coinsCollected = coins.Collected();
        result.coinsMissed = CoinWatch::Lying(field);
        result.battleSeconds = battleStart >= 0 ? time.GameTime() - battleStart : 0;
        result.endFrame = time.FrameCount();
        if (const LevelController* level = Master::Level.Get()) result.wave = level->currentWave;
        // An escaped enemy has covered the whole way, whatever distance was last measured for it.
        if (gameplay->zombiesEscaped > 0) closest = 0;
        // If no enemy was ever seen, the full width between the two points is reported: a middlePx
        // of 640 gives 1280.
        result.closestApproachPx = closest == std::numeric_limits<float>::max() ? result.middlePx * 2 : closest;
        if (result.won) result.stars = LevelCompleteDialog::StarsForUnitsDead(result.unitsDead, result.unitsAllowedDead);
        // Out of time, the attempt ends here without waiting for a result dialog.
        if (timeUp) break;
      }
      continue;
    }
    // After the battle: the result dialog (or the ending), answered by the bot.
    if (!result.endingReached && !world.FindComponents<EndingController>().empty()) result.endingReached = true;
    // Only the first such moment is kept, so kAfterResult is not restarted by later frames.
    if ((bot.LeftResult() || result.endingReached) && leftAt < 0) leftAt = time.RealTimeSinceStartup();
    if (leftAt >= 0 && time.RealTimeSinceStartup() - leftAt > kAfterResult) break;
    // Measured from startup, not from the battle's end: a timeLimit of 300 gives up at 1200
    // seconds.
    if (time.RealTimeSinceStartup() > options.timeLimit * 2 + 600) break;  // a dialog the bot cannot answer
  }
  // Stars held by the battle record replace the number worked out above; a negative value means
  // there are none, and that number stays.
  if (const int recorded = BattleRecord::Stars(); recorded >= 0) result.stars = recorded;
  result.gestures = bot.GetHand().Gestures();
  game.Quit();
  return result;
}

}  // namespace lh::sim
