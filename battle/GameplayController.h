#pragma once
// One battle in the "Play" scene: finds the scene roots every battle actor is created under, holds
// the battle's gold and its two loss counters, starts the first wave after the level title, earns a
// gold piece every `timePerGold` seconds, decides when the battle is over and carries the player out
// of it (to the menu, to the next level, or into the same level again). Published in the registry's
// Gameplay slot when created; enemies, units, cards, coins and the HUD reach it there.
//
// States, as the registry flags show them: Preparing (title showing; neither flag), Running
// (isGameStart), Ended (isLevelComplete; the result follows 2 s of game time later). Nothing leads
// back from Ended: a new battle is a new load of the scene.
//
// The income tick and the end test are repeating timers on game time owned by this controller, so
// both stand still while the game is paused and die with the scene.

#include <array>
#include <functional>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Camera;
class Entity;

class GameplayController : public Component, public TouchView {
 public:
  /// Indices of outOfScreenPos.
  enum OutOfScreen { Left = 0, Top = 1, Right = 2, Bottom = 3 };

  static constexpr const char* kUnitSelectTemplate = "Characters/Units/UnitSelect";
  static constexpr const char* kSkillSelectTemplate = "Skills/SkillSelect";
  /// Seconds of game time between the end of a battle and its result.
  static constexpr float kTimeToShowResult = 2.0f;
  /// Seconds of game time between two end tests.
  static constexpr float kTimeCheckLevelComplete = 1.0f;
  /// Seconds of game time between two income ticks, unless the scene sets another period.
  static constexpr float kDefaultTimePerGold = 1.2f;

  Handle<Entity> gameplayRoot;
  /// The battle camera (child "Camera" of the gameplay root); touches are cast through it.
  Handle<Camera> camera;
  Camera* TouchCamera() const override { return camera.Get(); }
  Handle<Entity> unitsRoot;
  Handle<Entity> enemiesRoot;
  Handle<Entity> skillsRoot;
  /// The marks "OutOfScreenLeft", "OutOfScreenTop", "OutOfScreenRight", "OutOfScreenBottom".
  std::array<Handle<Entity>, 4> outOfScreenPos;

  int gold = 0;
  int zombiesEscaped = 0;
  int unitsDead = 0;
  /// Gold the collected coins have paid in this battle.
  int goldCollected = 0;
  /// Raised by the jamming enemy: the unit cards refuse to be dragged.
  bool isBlockUnitSelectByEnemy = false;
  /// Seconds of game time between two income ticks.
  float timePerGold = kDefaultTimePerGold;

  static void Describe(ClassInfo<GameplayController>& c);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The end test: ends a running battle when every sequence has been sent and no enemy is left, when
  /// the allowance of dead units is used up, or when an enemy has escaped. Safe to call at any time.
  void CheckLevelComplete();
  /// One income tick: a gold piece while the battle runs.
  void GoldController();
  /// Shows the level title, then starts the battle.
  void FirstLoadLevel();
  void SetUnitSelect();
  void SetSkillSelect();
  void GetOutOfScreenPos();
  /// Time runs again (the pause dialog's resume).
  void ResumeGame();
  void GoToMenu();
  /// The following level, without an energy test.
  void GoToNextLevel();
  /// This level again; with no energy left, the energy dialog instead.
  void ReplayGame();
  /// True with at least one energy; otherwise opens the energy dialog.
  bool CheckEnergy();

  /// True when every sequence of the level has been sent and no enemy is left in any lane.
  static bool IsFieldCleared();
  /// True when the battle was lost: the allowance of dead units used up, or an enemy escaped.
  bool IsLost() const;

 private:
  /// Runs when the level title has finished: the battle starts (unless a tutorial takes over).
  void BeginBattle();
  /// Runs 2 s after the battle ended: the result dialog, or the ending after the last level won.
  void ShowResult();
  /// Plays the door curtain and does `halfWay` behind it (at once when there is no screen controller).
  void LeaveBattle(std::function<void()> halfWay);
  void OpenFillEnergyDialog();
  Entity* FindGameplayChild(const char* name) const;
};

}  // namespace lh
