#include "ui/quests/RegisterQuestComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterQuestComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
