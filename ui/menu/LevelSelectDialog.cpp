/*
 * Turns the dialog's first argument into a title and a level number, and on Go closes the dialog
 * and then loads the battle scene. levelIndex links the two steps: OnOpen sets it, and a value of
 * 0 leaves Go with nothing but its click sound.
 */
#include "ui/menu/LevelSelectDialog.h"

#include <charconv>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "ui/UIController.h"

namespace lh {

void LevelSelectDialog::Describe(ClassInfo<LevelSelectDialog>& c) {
  c.Inherit<DialogController>();
  c.Message("GoButton_OnClick", &LevelSelectDialog::GoButton_OnClick);
}

void LevelSelectDialog::AssignObjects() {
  Entity* e = Master::GetChildByName(&GetEntity(), "Title");
  title = e ? e->GetComponent<Label>() : nullptr;
}

void LevelSelectDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
  DialogController::OnOpen(agruments, std::move(onClose));
  const std::string number = agruments.empty() ? "" : agruments.front();
  int level = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
  // Refuses an empty text, trailing characters as in "7b", numbers too large for an int, and
  // values below 1 such as "0" or "-3".
  if (error != std::errc() || end != number.data() + number.size() || level < 1) {
    Log::Warning("level select dialog: \"" + number + "\" is not a level number");
    level = 0;
  }
  levelIndex = level;
  // Shows the argument as it was given, even when it was refused as a level.
  if (Label* label = title.Get()) label->SetText(Tr("level.title", {number}));
}

void LevelSelectDialog::GoButton_OnClick() {
  Master::PlaySoundButtonClick();
  UIController* ui = Master::UI.Get();
  if (!ui || levelIndex < 1) return;
  // Copied because the callback runs as part of closing the dialog; it captures the number and the
  // world, so it does not need this object to be alive.
  const int level = levelIndex;
  World& world = GetWorld();
  ui->CloseDialog(
      &GetEntity(), kCloseTime,
      [level, &world] {
        if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel = level;
        auto enter = [&world] { world.Scenes().LoadScene("Play"); };
        // Fetched again instead of reusing the earlier pointer, since time has passed by then.
        // Without a UI the scene loads with no curtain.
        if (UIController* screen = Master::UI.Get()) {
          screen->Transition(enter, nullptr, kTransitionTime, kTransitionDelay);
        } else {
          enter();
        }
      },
      DialogController::CloseDialogType::ToTop, true, false, true);
}

}  // namespace lh
