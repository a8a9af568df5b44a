/*
 * Adds the progress component classes to the registry passed in, each under a string equal to its
 * class name; the registry is not kept after the call.
 */
#include "progress/RegisterProgressComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "progress/AchievementController.h"
#include "progress/AntiCheatController.h"
#include "progress/StatsController.h"
#include "progress/TutorialController.h"

namespace lh {

void RegisterProgressComponents(ComponentRegistry& r) {
  r.Add<StatsController>("StatsController");
  r.Add<AntiCheatController>("AntiCheatController");
  r.Add<TutorialController>("TutorialController");
  r.Add<AchievementController>("AchievementController");
}

}  // namespace lh
