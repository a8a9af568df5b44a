/*
 * Passes the battle's HUD requests on to the gameplay HUD, the dialog and transition controller,
 * the running curtain and the ending. The controllers are looked up at the moment of the call, so
 * nothing here goes stale across scene changes. When one is missing, display requests do nothing
 * and position queries return an empty result. Calls that carry a follow-up still run it at once,
 * except RunAfterCurtain, which reports false and leaves it to the caller.
 */
#include "ui/UiBattleHud.h"

#include <utility>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "ui/Transition.h"
#include "ui/UIController.h"
#include "ui/UIControllerGameplay.h"
#include "ui/ending/EndingController.h"

namespace lh {

const UiBattleHud& UiBattleHud::Get() {
  static const UiBattleHud hud;
  return hud;
}

void UiBattleHud::ShowLevelTitle(std::function<void()> then) const {
  if (UIControllerGameplay* hud = Master::UIGameplay.Get()) {
    hud->ShowLevelTitle(std::move(then));
  } else {
    // Without a HUD there is no title to wait for, so the battle's next step runs immediately;
    // `then` must hold a callable.
    then();
  }
}

Entity* UiBattleHud::CoinParent() const {
  UIControllerGameplay* hud = Master::UIGameplay.Get();
  return hud ? hud->uiRoot.Get() : nullptr;
}

std::optional<Vec2> UiBattleHud::GoldCounterPosition() const {
  if (UIControllerGameplay* hud = Master::UIGameplay.Get())
    if (Label* label = hud->totalGoldLabel.Get()) return label->GetEntity().Position();
  return std::nullopt;
}

void UiBattleHud::OnUnitDied() const {
  if (UIControllerGameplay* hud = Master::UIGameplay.Get()) hud->HighlightUnitDeadLabel();
}

void UiBattleHud::OnNewEnemy(const std::string& enemyId) const {
  if (UIControllerGameplay* hud = Master::UIGameplay.Get()) hud->SetNewEnemy(enemyId);
}

bool UiBattleHud::RunAfterCurtain(std::function<void()> then) const {
  Transition* curtain = Transition::Running();
  // On false, `then` has been neither stored nor run.
  if (!curtain) return false;
  curtain->tempOnComplete = std::move(then);
  return true;
}

void UiBattleHud::LeaveThroughCurtain(std::function<void()> halfWay, float time, float delay) const {
  if (UIController* ui = Master::UI.Get()) {
    ui->Transition(std::move(halfWay), nullptr, time, delay);
  } else {
    halfWay();
  }
}

void UiBattleHud::ShowResultDialog() const {
  if (UIController* ui = Master::UI.Get())
    ui->ShowDialog(UIController::Dialog::ListDialogs::LevelCompleteDialog, 0.6f, {}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, false, true);
}

void UiBattleHud::ShowFillEnergyDialog() const {
  // The argument must equal FillEnergyDialog::kReplayScene, since that dialog compares the text to
  // decide on reloading the battle.
  if (UIController* ui = Master::UI.Get())
    ui->ShowDialog(UIController::Dialog::ListDialogs::FillEnergyDialog, 0.5f, {"ReplayScene"}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, false, true);
}

void UiBattleHud::StartEnding() const { EndingController::StartEnding(); }

}  // namespace lh
