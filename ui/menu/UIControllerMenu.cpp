/*
 * Runs the menu scene: it keeps the top bar in step with the player's stats and shows one panel at
 * a time. Button clicks and the back key meet in OpenPanel_OnClick, which turns a button's name
 * into a panel index; OpenPanel records the index and calls SwitchPanel, either at once or behind
 * the curtain. OnCreate must fill the label and button handles before OnBegin opens the first
 * panel. SetUI works apart from this, polling the stats each tick instead of waiting for change
 * messages.
 */
#include "ui/menu/UIControllerMenu.h"

#include <cassert>
#include <type_traits>

#include "core/AudioController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "services/ads/QfData.h"
#include "ui/menu/IsDialogShown.h"

namespace lh {
namespace {

/// Panel indices of the top-bar buttons.
constexpr int kHomePanel = 0;
// These numbers must agree with the order of `panels` in the scene and with the keys of
// titleOfPanel.
constexpr int kUnitsPanel = 1;
constexpr int kSkillsPanel = 2;
constexpr int kQuestsPanel = 3;
constexpr int kAchievementsPanel = 4;
constexpr int kLibraryPanel = 5;

/// Changes the label's text only when it differs (the top bar refreshes every frame).
void Show(Label* label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

// Looks up a named entity or a component on it. A missing entity is logged and gives an empty
// handle, so the menu still runs without that part; an entity that lacks the component is not
// logged.
template <class T>
Handle<T> Find(Entity* root, const char* name) {
  Entity* e = Master::GetChildByName(root, name);
  if (!e) {
    Log::Warning(std::string("menu: no \"") + name + "\" under \"UI Root\"");
    return {};
  }
  // Decided at compile time, because an Entity is the thing found itself and not a component to
  // ask for.
  if constexpr (std::is_same_v<T, Entity>) {
    return Handle<Entity>(e);
  } else {
    return Handle<T>(e->GetComponent<T>());
  }
}

// Puts one zero in front when the caller asks for it: 5 with true gives "05". The caller decides
// whether the number is short enough.
std::string Padded(int value, bool padded) { return (padded ? "0" : "") + std::to_string(value); }

}  // namespace

void UIControllerMenu::Describe(ClassInfo<UIControllerMenu>& c) {
  c.Inherit<UIController>();
  c.Field("panels", &UIControllerMenu::panels);
  c.Message("OpenPanel_OnClick", &UIControllerMenu::OpenPanel_OnClick);
  c.Message("FillFullEnergyButton_OnClick", &UIControllerMenu::FillFullEnergyButton_OnClick);
}

void UIControllerMenu::OnCreate() {
  if (!Master::UI) Master::UI = this;
  Master::UIMenu = this;
  Master::UIGameplay = {};
  TouchController::SetView(TouchViewKind::Menu, *this, *this);
  TouchController::ClearView(TouchViewKind::BattleHud);
  Entity* root = uiRoot.Get();
  starLabel = Find<Label>(root, "StarLabel");
  gemLabel = Find<Label>(root, "GemLabel");
  energyLabel = Find<Label>(root, "EnergyLabel");
  timeCountdownEnergyLabel = Find<Label>(root, "TimeCountdownEnergy");
  plusEnergyButton = Find<Entity>(root, "PlusEnergyButton");
  backButton = Find<Entity>(root, "BackButton");
  titlePanel = Find<Label>(root, "TitleUpperBar");
}

void UIControllerMenu::OnBegin() {
  GetWorld().GetTime().SetTimeScale(1);
  for (const Handle<Entity>& panel : panels) {
    if (Entity* e = panel.Get()) e->SetActive(true);
  }
  // Without a curtain SwitchPanel runs inside this call and turns off the panels activated above,
  // except the requested one. The default is reset only after it was read, so a request for
  // another panel holds for one opening of the menu.
  OpenPanel(Master::defaultPanelMenu, "", false);
  Master::defaultPanelMenu = kHomePanel;
  if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic("bg_menu", 1, false);
  // The in-battle upgrade tutorial ends when the player leaves the battle before finishing it.
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::UpgradeUnitInGameplay);
  if (QfData* ads = QfData::mee.Get()) ads->Show_Ad(QfData::AddDelay_ls, "LS");
}

void UIControllerMenu::OnBack() {
  // A dialog holds the screen: the panels and the scene behind it stay as they are.
  if (IsDialogShown()) return;
  // Takes the same way as a click on the button: from another panel to the home panel, from the
  // home panel to the title scene.
  if (backButton) OpenPanel_OnClick(backButton.Get());
}

// Goes by what is active and not by currentPanel, so during a curtain it still names the old panel
// until the switch. Empty when no panel is active.
std::string UIControllerMenu::ViewShown() const {
  for (const Handle<Entity>& panel : panels) {
    if (const Entity* e = panel.Get(); e && e->ActiveSelf()) return e->Name();
  }
  return {};
}

void UIControllerMenu::OpenPanel(int index, const std::string& titlePanelStr, bool isTransition) {
  // Set before the curtain closes, so from here on the back button is judged by the coming panel,
  // not the one still visible.
  currentPanel = index;
  if (!isTransition) {
    SwitchPanel(index, titlePanelStr);
    return;
  }
  // The switch runs later, so the lambda carries a handle and checks it in case the controller is
  // gone by then.
  Handle<UIControllerMenu> self(this);
  Transition(
      [self, index, titlePanelStr] {
        if (UIControllerMenu* menu = self.Get()) menu->SwitchPanel(index, titlePanelStr);
      },
      nullptr, kTransitionTime, kTransitionDelay);
}

void UIControllerMenu::SwitchPanel(int index, const std::string& titlePanelStr) {
  // Where asserts are compiled out, the range check below takes over: a bad index leaves all
  // panels off instead of reading past the vector.
  assert(index >= 0 && index < static_cast<int>(panels.size()) && "the menu scene holds every panel index");
  for (const Handle<Entity>& panel : panels) {
    if (Entity* e = panel.Get()) e->SetActive(false);
  }
  if (index >= 0 && index < static_cast<int>(panels.size())) {
    if (Entity* panel = panels[static_cast<size_t>(index)].Get()) {
      panel->SetActive(true);
      // Sent after activation, so whoever handles it finds the panel already active.
      panel->SendMessage("OnOpen");
    }
  }
  if (titlePanelStr.empty()) {
    // An index without an entry in titleOfPanel clears the title.
    auto title = titleOfPanel.find(index);
    Show(titlePanel.Get(), title == titleOfPanel.end() ? "" : Tr(title->second));
  }
}

void UIControllerMenu::OpenPanel_OnClick(Entity* button) {
  if (!button) return;
  Master::PlaySoundButtonClick();
  const std::string& name = button->Name();
  // Stays -1 for an unknown name, which then opens nothing.
  int index = -1;
  if (name == "UnitButton") {
    TutorialCalls::CheckAndContinueNextStepTutorial(TutorialCalls::UpgradeStatsOfUnit, -1);
    index = kUnitsPanel;
  } else if (name == "SkillButton") {
    index = kSkillsPanel;
  } else if (name == "QuestButton") {
    index = kQuestsPanel;
  } else if (name == "AchievementsButton") {
    index = kAchievementsPanel;
  } else if (name == "LibraryButton") {
    index = kLibraryPanel;
  } else if (name == "BackButton") {
    if (currentPanel == kHomePanel) {
      GoToFirstMenu();
      return;
    }
    index = kHomePanel;
  }
  if (index >= 0) OpenPanel(index, "", true);
}

void UIControllerMenu::FillFullEnergyButton_OnClick() {
  Master::PlaySoundButtonClick();
  ShowDialog(Dialog::ListDialogs::FillEnergyDialog, 0.4f, {}, nullptr, nullptr,
             DialogController::ShowDialogType::FromTop, true, false, true);
}

void UIControllerMenu::GoToFirstMenu() {
  World& world = GetWorld();
  // Captures the world alone, so the scene load does not depend on this controller.
  Transition([&world] { world.Scenes().LoadScene("FirstMenu"); }, nullptr, kTransitionTime, kTransitionDelay);
}

// Under 600 seconds the minutes have one digit and get a zero: 75 gives 1 and 15, so "01:15",
// while 605 gives "10:05". Hours are not split off: 3725 becomes "62:05".
std::string UIControllerMenu::FormatCountdown(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds - 60 * minutes;
  return Padded(minutes, seconds < 600) + ":" + Padded(rest, rest < 10);
}

// Called every tick. Without stats the bar keeps what it last showed.
void UIControllerMenu::SetUI() {
  const StatsController* stats = Master::Stats.Get();
  if (!stats) return;
  Show(starLabel.Get(), std::to_string(stats->Star()));
  Show(gemLabel.Get(), std::to_string(stats->Gem()));
  Show(energyLabel.Get(), std::to_string(stats->Energy()) + "/" + std::to_string(stats->MaxEnergy()));
  // Governs both the countdown and the "+" button: at 19 of 20 they show, at 20 of 20 or above
  // they are hidden.
  const bool refilling = stats->Energy() < stats->MaxEnergy();
  if (Label* countdown = timeCountdownEnergyLabel.Get()) {
    countdown->GetEntity().SetActive(refilling);
    if (refilling) Show(countdown, FormatCountdown(stats->timeRemainingCountdownEnergy));
  }
  if (Entity* plus = plusEnergyButton.Get()) plus->SetActive(refilling);
}

}  // namespace lh
