#pragma once
// The screen controller of the menu scene: the top bar (stars, gems, energy with its refill
// countdown and "+" button, back button, the open panel's title) and the panels it switches behind
// the door curtain: 0 the home panel with the level map, 1 units, 2 skills, 3 quests,
// 4 achievements, 5 library. An opened panel gets the message "OnOpen".
//
// Taking over the registry when created: Master::UI if that is empty, Master::UIMenu always, and
// Master::UIGameplay is cleared.

#include <map>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/UIController.h"

namespace lh {

class Entity;
class Label;

class UIControllerMenu : public UIController {
 public:
  /// Seconds of each half of the door curtain over a panel switch, and the closed wait.
  static constexpr float kTransitionTime = 0.6f;
  static constexpr float kTransitionDelay = 0.2f;

  Handle<Label> starLabel;
  Handle<Label> gemLabel;
  Handle<Label> energyLabel;
  Handle<Label> timeCountdownEnergyLabel;
  Handle<Entity> plusEnergyButton;
  Handle<Entity> backButton;
  Handle<Label> titlePanel;
  /// The panel entities in index order (set in the scene).
  std::vector<Handle<Entity>> panels;
  /// Index of the open panel.
  int currentPanel = 0;
  /// Keys of the fixed titles by panel index.
  std::map<int, std::string> titleOfPanel{
      {0, "menu.townCenter"}, {1, "menu.units"}, {2, "menu.skills"},
      {3, "menu.quests"},     {4, "menu.medals"}, {5, "menu.library"}};

  static void Describe(ClassInfo<UIControllerMenu>& c);

  void OnCreate() override;
  void OnBegin() override;
  void OnTick() override { SetUI(); }
  void OnBack() override;
  /// The name of the panel open ("HomePanel", "UnitsPanel", ...).
  std::string ViewShown() const override;

  /// Opens panel `index`; with `isTransition` the switch happens when the curtain has closed.
  /// An empty `titlePanelStr` shows the panel's fixed title.
  void OpenPanel(int index, const std::string& titlePanelStr, bool isTransition);
  /// Top-bar buttons by name: "UnitButton", "SkillButton", "QuestButton", "AchievementsButton",
  /// "LibraryButton", "BackButton".
  void OpenPanel_OnClick(Entity* button);
  /// The energy "+": opens the energy dialog.
  void FillFullEnergyButton_OnClick();
  /// Door curtain, then the title scene.
  void GoToFirstMenu();

  /// Refreshes the currencies, the energy and its countdown.
  void SetUI();
  /// "mm:ss" of a countdown of `seconds`.
  static std::string FormatCountdown(int seconds);

 private:
  void SwitchPanel(int index, const std::string& titlePanelStr);
};

}  // namespace lh
