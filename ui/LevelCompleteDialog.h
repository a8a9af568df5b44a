#pragma once
// The result of a battle that is not the last level's win. The battle opens it by name over 0.6 s
// when the battle is over. When it opens it stops the game's time, judges the battle (lost when the
// allowance of dead units is used up or an enemy escaped, won otherwise), and on a win rates it by
// the share of units lost, pays the gems and stars into the player's stats, records the stars and
// the level reached and counts the level as completed. Nothing is paid or recorded on a loss.
//
// Once it has slid in, the stars pop in one by one, the rewards are shown, the unlock dialogs of
// units and skills the new progress makes available follow (only for a level won for the first
// time), then the rating prompt when one is due, and at last the button bar slides up: menu, next
// level (not after a loss), replay, and two share buttons. Buttons do nothing until the bar has
// arrived. Everything after the opening runs on real time, since the game's time stands still.
//
// Rating: with p = dead units / allowed dead units × 100, p < 20 gives 3 stars, p < 45 gives 2,
// anything more 1.
//
// Template (resources/Templates/UI/Dialogs/LevelCompleteDialog.xml): a Panel above depth 48 and
// this component; "CompleteStatus" (the banner picture), "Star_1".."Star_3", "StarReward" with
// "StarRewardLabel", "GemReward" with "GemRewardLabel", and "AllButtons" holding the grid
// "Buttons" (with "NextButton") and "ShareButtons".

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Entity;
class Grid;
class Label;
class PictureWidget;

class LevelCompleteDialog : public DialogController {
 public:
  static constexpr const char* kVictoryBanner = "Textures/UI/Dialog/LevelComplete/victory";
  static constexpr const char* kDefeatBanner = "Textures/UI/Dialog/LevelComplete/defeat";
  /// Local y of the button bar while hidden, and where it slides to, virtual pixels.
  static constexpr float kButtonsHiddenY = -500;
  static constexpr float kButtonsShownY = -240;
  /// Stars the player must hold for the result to point at the menu's upgrades.
  static constexpr int kStarsToPointAtUpgrades = 150;

  Handle<PictureWidget> completeStatusTexture;
  std::array<Handle<Entity>, 3> stars;
  Handle<Entity> starReward;
  Handle<Label> starRewardLabel;
  Handle<Entity> gemReward;
  Handle<Label> gemRewardLabel;
  Handle<Entity> allButtons;
  Handle<Grid> buttonsGrid;
  Handle<Entity> nextButton;
  Handle<Entity> shareButtons;

  bool isVictory = true;
  /// The level had been reached before this battle.
  bool isPlayedThisLevel = false;
  /// The buttons respond (once the bar has slid in).
  bool isCanClick = false;
  /// Star rating of this result; 0 for a loss.
  int star = 1;
  int gemRewardValue = 0;
  int starRewardValue = 0;

  static void Describe(ClassInfo<LevelCompleteDialog>& c);

  void AssignObjects() override;
  void OnCreate() override;
  /// Judges, pays and records the result; it takes no arguments and keeps no close action.
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
  /// Starts the stars, the rewards, the unlock and rating dialogs and the button bar.
  void OnShowComplete() override;

  /// Pops the stars in one by one, then runs `onComplete`.
  void ShowStar(std::function<void()> onComplete);
  /// Pops in star `starIndex` (0..2) and shakes the dialog camera.
  void doShowStar(int starIndex);
  /// Slides the button bar up; the buttons respond once it has arrived.
  void ShowAllButtons();

  void MenuButton_OnClick();
  void NextButton_OnClick();
  void ReplayButton_OnClick();
  void ShareFacebookButton_OnClick();
  void ShareTwitterButton_OnClick();

  /// The star rating of a win with `unitsDead` of `allowedDead` units lost (1..3).
  static int StarsForUnitsDead(int unitsDead, int allowedDead);

 private:
  /// Shows both reward labels with `text`.
  void SetRewardLabels(const std::string& starText, const std::string& gemText);
  /// The reward effect, the paid amounts, then the unlock and rating dialogs, then the buttons.
  void ShowRewardsThenButtons();
  /// Counts an ad opportunity `delay` seconds later, named `pageName`.
  static void CountAdOpportunity(bool victory);
};

}  // namespace lh
