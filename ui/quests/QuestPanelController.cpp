/*
 * Builds the quest list and tears it down again. Awake resolves the grid and the row template
 * once, and each rebuild reloads the quest data, destroys the old rows, creates new ones and lays
 * out the grid. Rows get back here through Find after a claim, which makes the rebuild run inside
 * a row's own tap handler.
 */
#include "ui/quests/QuestPanelController.h"

#include <vector>

#include "core/Master.h"
#include "data/QuestDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InstantiateAsChild.h"
#include "ui/menu/UIControllerMenu.h"
#include "ui/quests/QuestItemController.h"

namespace lh {

void QuestPanelController::Describe(ClassInfo<QuestPanelController>& c) {
  c.Message("OnOpen", &QuestPanelController::OnOpen);
}

void QuestPanelController::Awake() {
  Entity* list = Master::GetChildByName(&GetEntity(), "ListQuests");
  questGrid = list ? list->GetComponent<Grid>() : nullptr;
  if (!questGrid) Log::Warning("quest panel " + GetEntity().Name() + " has no grid \"ListQuests\"");
  pf_questItem = Master::GetTemplateByPath(kQuestItemTemplate);
  if (!pf_questItem) Log::Warning(std::string("quest panel: no row template ") + kQuestItemTemplate);
}

void QuestPanelController::SetListQuest() {
  QuestDataController* quests = Master::QuestData.Get();
  if (quests) quests->LoadQuestData();
  // Old rows go before the checks below, so a missing template or missing quest data leaves an
  // empty list, not a stale one.
  ClearQuestObject();
  Grid* grid = questGrid.Get();
  if (!grid || !pf_questItem || !quests) return;
  for (const QuestDataController::QuestData& quest : quests->listQuestData) {
    Entity* row = InstantiateAsChild(grid->GetEntity(), *pf_questItem);
    if (!row) continue;
    row->SetName("Quest_" + quest.QuestID);
    if (QuestItemController* item = row->GetComponent<QuestItemController>()) item->SetAttribute(quest);
  }
  // One layout pass after the loop places all the new rows together.
  grid->Reposition();
}

void QuestPanelController::ClearQuestObject() {
  Grid* grid = questGrid.Get();
  if (!grid) return;
  std::vector<Entity*> rows;
  for (const auto& child : grid->GetEntity().Children()) {
    // Rows destroyed earlier in the same frame can still be children here; skipping them keeps a
    // second rebuild from destroying them twice.
    if (!child->IsDestroyed()) rows.push_back(child.get());
  }
  // Destroyed rows leave the layout at once; their entities go at the end of the frame, so a row
  // whose tap is rebuilding the list is not pulled from under its own handler.
  for (Entity* row : rows) GetWorld().Destroy(*row);
}

QuestPanelController* QuestPanelController::Find(const Entity& from) {
  if (const UIControllerMenu* menu = Master::UIMenu.Get()) {
    // The panel list must hold at least 4 entries for index 3 to be valid; a shorter one falls
    // through to the parent search.
    if (kMenuPanelIndex < static_cast<int>(menu->panels.size())) {
      if (Entity* panel = menu->panels[kMenuPanelIndex].Get()) {
        if (QuestPanelController* controller = panel->GetComponent<QuestPanelController>()) return controller;
      }
    }
  }
  // Starts at the parent, so a controller on `from` itself is not considered.
  for (Entity* e = from.Parent(); e; e = e->Parent()) {
    if (QuestPanelController* controller = e->GetComponent<QuestPanelController>()) return controller;
  }
  return nullptr;
}

}  // namespace lh
