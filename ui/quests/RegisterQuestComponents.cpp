/*
 * Adds the quest panel and the quest row components to the given registry, each under its class
 * name.
 */
#include "ui/quests/RegisterQuestComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/quests/QuestItemController.h"
#include "ui/quests/QuestPanelController.h"

namespace lh {

void RegisterQuestComponents(ComponentRegistry& r) {
  r.Add<QuestPanelController>("QuestPanelController");
  r.Add<QuestItemController>("QuestItemController");
}

}  // namespace lh
