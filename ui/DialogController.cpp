/*
 * Turns the engine's callbacks into hooks for derived dialogs and sends every close through the
 * current screen controller. The action received in OnOpen is kept and runs after the close,
 * unless Close is given its own.
 */
#include "ui/DialogController.h"

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "ui/UIController.h"

namespace lh {

void DialogController::Describe(ClassInfo<DialogController>& c) {
  c.Field("isAutoPlaySound", &DialogController::isAutoPlaySound);
  c.Message("Close", &DialogController::CloseButton_OnClick);
}

void DialogController::Awake() {
  AssignObjects();
  OnCreate();
}

void DialogController::Start() {
  // Read only now, after Awake, so a dialog can still switch the sound off in OnCreate.
  if (isAutoPlaySound) PlayShowHideSound();
  OnBegin();
}

void DialogController::Update() { OnTick(); }

void DialogController::OnDestroy() {
  GetWorld().GetScheduler().StopRoutines(GetEntity());
  GetWorld().GetScheduler().CancelRepeats(*this);
}

void DialogController::OnOpen(const std::vector<std::string>&, std::function<void()> callback) {
  onCloseComplete = std::move(callback);
}

void DialogController::Close(std::function<void()> onComplete) {
  PlayShowHideSound();
  UIController* ui = Master::UI.Get();
  if (!ui) {
    // Without a screen controller the dialog stays open and neither action runs.
    Log::Warning("dialog " + GetEntity().Name() + " cannot close: no screen controller is registered");
    return;
  }
  // The kept action is copied, not moved, so it stays in the member.
  ui->CloseDialog(&GetEntity(), 0.4f, onComplete ? std::move(onComplete) : onCloseComplete,
                  CloseDialogType::ToTop, true, false, true);
}

void DialogController::PlayShowHideSound() {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_showHideDialog", 0.3f);
}

Panel* DialogController::GetPanel() const { return GetEntity().GetComponent<Panel>(); }

}  // namespace lh
