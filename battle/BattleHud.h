#pragma once
// What the battle asks of the screens above it: its HUD (level title, gold counter, dead-unit
// counter, new-enemy button), the result and energy dialogs, the curtain between scenes and the
// ending story. ui/ implements it and the game wires it into the registry; without it the battle
// runs on as if no screen were there (continuations run at once, nothing is shown).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace lh {

class Entity;

class BattleHud {
 public:
  virtual ~BattleHud() = default;

  /// The HUD shows the level's title, then runs `then` (at once when there is no HUD).
  virtual void ShowLevelTitle(std::function<void()> then) const = 0;
  /// The HUD's root, where dropped coins fly; null when there is no HUD.
  virtual Entity* CoinParent() const = 0;
  /// Where the gold counter stands, when there is one.
  virtual std::optional<Vec2> GoldCounterPosition() const = 0;
  /// A unit of the player's died: the dead-unit counter flashes.
  virtual void OnUnitDied() const = 0;
  /// The battle met a kind of enemy for the first time.
  virtual void OnNewEnemy(const std::string& enemyId) const = 0;

  /// When the curtain of a scene change is still opening, `then` runs once it has (true);
  /// false when no curtain runs, and `then` is left to the caller.
  virtual bool RunAfterCurtain(std::function<void()> then) const = 0;
  /// The curtain closes, `halfWay` runs behind it, and it opens again (`halfWay` at once without one).
  virtual void LeaveThroughCurtain(std::function<void()> halfWay, float time, float delay) const = 0;
  virtual void ShowResultDialog() const = 0;
  /// The energy dialog, offering to replay the battle once energy is bought.
  virtual void ShowFillEnergyDialog() const = 0;
  /// The last level is won: the ending story begins.
  virtual void StartEnding() const = 0;

  /// The one the running game has wired in, or one that shows nothing.
  static const BattleHud& Current();
};

}  // namespace lh
