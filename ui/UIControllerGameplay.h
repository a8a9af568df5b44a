#pragma once
// The screen controller of the battle: shows the battle's gold, the dead units against the level's
// allowance, the level number and the wave progress bar with its travelling enemy icon; plays the
// sliding level title that opens a battle; flashes the dead-units counter when a unit dies; offers
// for 10 s a button describing a newly met enemy; and opens the pause dialog.
//
// Taking over the registry when created: Master::UI if that is empty (the base does so),
// Master::UIGameplay always, and Master::UIMenu is cleared.
//
// The level title, the progress bar, the new-enemy timer and the dead-units flash run on game time
// and stand still while the game is paused.

#include <functional>
#include <map>
#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/UIController.h"

namespace lh {

class Entity;
class Label;
class Slider;

class UIControllerGameplay : public UIController {
 public:
  enum class Positions { Left = 0, Top = 1, Right = 2, Bottom = 3, Center = 4 };

  static constexpr const char* kLevelTitleTemplate = "UI/LevelTitle";
  /// Local x of the progress icon at the start and the end of the bar, virtual pixels.
  static constexpr float kIconStartX = 165.0f;
  static constexpr float kIconTravel = 330.0f;
  /// Share of the bar it catches up per second of game time.
  static constexpr float kProgressSpeed = 0.5f;
  /// Seconds of game time the new-enemy button stays.
  static constexpr float kNewEnemyTime = 10.0f;
  /// Seconds of game time the dead-units counter flashes.
  static constexpr float kHighlightTime = 1.0f;

  Handle<Label> totalGoldLabel;
  Handle<Slider> zombieProgressSlider;
  Handle<Entity> zombieIconProgress;
  Handle<Label> unitsDeadLabel;
  Handle<Label> levelIndexLabel;
  Handle<Entity> newEnemy;
  std::string newEnemyID;
  std::map<Positions, Handle<Entity>> positionsOnScreen;

  static void Describe(ClassInfo<UIControllerGameplay>& c);

  void OnCreate() override;
  void OnBegin() override;
  void OnTick() override { SetUI(); }

  /// Refreshes the counters, the level number and the progress bar.
  void SetUI();
  /// Moves the progress bar toward the share of sequences sent, and its icon with it.
  void SetZombieProgress();
  /// Slides the level title across the screen, then runs `onComplete`.
  void ShowLevelTitle(std::function<void()> onComplete);
  /// Flashes the dead-units counter for 1 s.
  void HighlightUnitDeadLabel();
  /// Shows the button describing the enemy kind `enemyID` for 10 s.
  void SetNewEnemy(const std::string& enemyID);

  void NewEnemyButton_OnClick();
  void PauseButton_OnClick();
  /// The back key pauses the running battle, and in the pause dialog resumes it; the other dialogs
  /// of the battle (the result, a new unit, an enemy's card) keep the screen as it is.
  void OnBack() override;

 private:
  /// World x of the screen position marker.
  float MarkerX(Positions where) const;
  void StepTitle(Handle<Entity> title, int step, std::function<void()> onComplete);

  /// What the level label's text is made from (the mode, its wave or level, the language), as last
  /// shown: the HUD refreshes every frame, and the text is put together again only when one changed.
  struct LevelTitleSource {
    int mode = -1;
    int number = -1;
    int language = -1;
    bool operator==(const LevelTitleSource&) const = default;
  };
  LevelTitleSource levelTitleShown_;
  std::string levelTitle_;
};

}  // namespace lh
