#include "ui/UIController.h"

#include "core/Master.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

void UIController::Describe(ClassInfo<UIController>&) {}

void UIController::Awake() {
  if (!Master::UI) Master::UI = this;
}

void UIController::ShowDialog(const std::string& dialogName, float duration, const std::vector<std::string>& agruments,
                              std::function<void()> onComplete, std::function<void()> onCloseComplete,
                              DialogController::ShowDialogType, bool, bool, bool) {
  const Template* t = Master::GetTemplateByPath("UI/Dialogs/" + dialogName);
  if (!t) {
    Log::Warning("no dialog named " + dialogName);
    return;
  }
  Entity* root = GetWorld().Find("Dialog Root");
  Entity* dialog = GetWorld().Instantiate(*t, root);
  if (auto* controller = dialog ? dialog->GetComponent<DialogController>() : nullptr)
    controller->OnOpen(agruments, std::move(onCloseComplete));
  (void)duration;
  if (onComplete) onComplete();
}

}  // namespace lh
