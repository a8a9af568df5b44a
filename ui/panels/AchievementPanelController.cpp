/*
 * Turns the achievement table into rows of a grid. Awake resolves the grid and the row template
 * and throws when either is missing, so it has to run before OnOpen, which uses the template
 * pointer without checking it. Each opening clears the grid, asks the achievement controller for
 * the progress of each record and writes that into the widgets of a fresh row.
 */
#include "ui/panels/AchievementPanelController.h"

#include <string>

#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/core/Tr.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "progress/AchievementController.h"
#include "ui/panels/PanelParts.h"

namespace lh {

void AchievementPanelController::Describe(ClassInfo<AchievementPanelController>& c) {
  c.Message("OnOpen", &AchievementPanelController::OnOpen);
}

void AchievementPanelController::Awake() {
  achievementGrid = &PanelParts::RequireIn<Grid>(GetEntity(), "ListAchievements", kTemplateFile);
  pf_achievementItem = Master::GetTemplateByPath(kRowPath);
  if (!pf_achievementItem)
    throw DataError(std::string("Templates/") + kRowPath, 0, "", "the achievement row template is missing");
}

void AchievementPanelController::OnOpen() { SetListAchievement(); }

void AchievementPanelController::SetListAchievement() {
  Grid* grid = achievementGrid.Get();
  if (!grid) return;
  World& world = GetWorld();
  for (const auto& child : grid->GetEntity().Children()) {
    // A child already marked destroyed is skipped, so it is not handed to Destroy a second time.
    if (!child->IsDestroyed()) world.Destroy(*child);
  }
  // The old rows are already destroyed here, so without a controller the list ends up empty
  // instead of showing outdated progress.
  const AchievementController* feats = AchievementController::mee.Get();
  if (!feats) return;
  const std::string file = std::string("Templates/") + kRowPath;
  for (const auto& achievement : feats->table.ListAchievementData) {
    Entity* row = InstantiateAsChild(grid->GetEntity(), *pf_achievementItem);
    if (!row) throw DataError(file, 0, "", "the achievement row template builds nothing");
    row->SetName("Achievement_" + achievement.AchievementID);
    const AchievementController::Progress p = feats->ProgressOf(achievement);
    PanelParts::RequireIn<PictureWidget>(*row, "Icon", file).SetSprite(p.earned ? kEarnedIcon : kLockedIcon);
    PanelParts::RequireIn<Label>(*row, "Name", file)
        .SetText(TrOr("achievement." + achievement.AchievementID + ".name", achievement.Name));
    PanelParts::RequireIn<Label>(*row, "Description", file)
        .SetText(TrOr("achievement." + achievement.AchievementID + ".description", achievement.Description));
    // The casts make this a floating-point division: value 3 of target 12 fills 0.25 of the bar,
    // where whole-number division would give 0.
    PanelParts::RequireIn<Slider>(*row, "ProgressBar", file)
        .SetValue(static_cast<float>(p.value) / static_cast<float>(p.target));
    PanelParts::RequireIn<Label>(*row, "ProgressValue", file)
        .SetText(std::to_string(p.value) + "/" + std::to_string(p.target));
  }
  // Runs after the last row is added, so one layout pass covers them all.
  grid->Reposition();
}

}  // namespace lh
