/*
 * Dresses one map button for its level and handles its press. SetAttribute has to be called once
 * the button exists: it finds the widgets itself and derives the active state, background and
 * stars from the last level reached. A press with energy left stores the level as the current one
 * and loads the battle scene; otherwise it opens the energy dialog.
 */
#include "ui/menu/LevelButton.h"

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "ui/UIController.h"

namespace lh {
namespace {

/// Takes every collider and button off the tree, so the level takes no presses at all.
void RemoveTouch(Entity& entity) {
  World& world = entity.GetWorld();
  for (BoxCollider* collider : entity.GetComponents<BoxCollider>()) world.Destroy(*collider);
  for (Button* button : entity.GetComponents<Button>()) world.Destroy(*button);
  // Goes down the whole tree, since a collider on a nested child would still catch presses.
  for (const auto& child : entity.Children()) RemoveTouch(*child);
}

}  // namespace

void LevelButton::Describe(ClassInfo<LevelButton>& c) {
  c.Field("levelIndex", &LevelButton::levelIndex);
  c.Message("onClick", &LevelButton::onClick);
}

std::string LevelButton::StarPicture(int level, int lastLevel, int storedStars) {
  // With last level 7, level 5 with 3 stored stars shows 3, level 5 with 0 stored shows 1, and
  // level 8 shows 0 whatever is stored.
  const int shown = level <= lastLevel ? (storedStars > 0 ? storedStars : 1) : 0;
  return kStarsFolder + std::to_string(shown);
}

void LevelButton::SetAttribute(int level) {
  Entity& self = GetEntity();
  bgTexture = Master::GetChildComponent<TextureWidget>(&self, "BG");
  starTexture = Master::GetChildComponent<TextureWidget>(&self, "Star");
  levelIndexLabel = Master::GetChildComponent<Label>(&self, "LevelIndex");
  levelIndex = level;
  const LevelDataController* levels = Master::LevelData.Get();
  const int lastLevel = levels ? levels->lastLevel : 0;
  // With last level 4, levels up to 5 are active and 6 is not. With no level reached, level 1 is
  // still open.
  isActive = levelIndex <= lastLevel + 1;
  if (Label* label = levelIndexLabel.Get()) label->SetText(std::to_string(levelIndex));
  if (!isActive) RemoveTouch(self);
  if (TextureWidget* bg = bgTexture.Get()) bg->SetSprite(isActive ? kActiveBackground : kInactiveBackground);
  if (TextureWidget* stars = starTexture.Get()) {
    // Stars are looked up only for levels already reached; the next level has none to ask for.
    const int stored = levels && levelIndex <= lastLevel ? levels->GetStarAtLevel(levelIndex) : 0;
    stars->SetSprite(StarPicture(levelIndex, lastLevel, stored));
  }
  if (!isActive) self.SetActive(false);
}

void LevelButton::onClick() {
  Master::PlaySoundButtonClick();
  const StatsController* stats = Master::Stats.Get();
  // Missing stats are treated like an empty energy store. The dialog is given the level number, so
  // the level that was pressed is not lost.
  if (!stats || stats->Energy() <= 0) {
    if (UIController* ui = Master::UI.Get())
      ui->ShowDialog(UIController::Dialog::ListDialogs::FillEnergyDialog, 0.3f, {"GoToLevel", std::to_string(levelIndex)},
                     nullptr, nullptr, DialogController::ShowDialogType::FromTop, true, false, true);
    return;
  }
  TutorialCalls::CheckAndContinueNextStepTutorial(TutorialCalls::BuildUnitInGameplay, 1);
  // Set before the scene change, as LoadScene is given only the scene's name and not the level.
  if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel = levelIndex;
  // The battle takes the energy when it starts.
  GetWorld().Scenes().LoadScene("Play");
}

}  // namespace lh
