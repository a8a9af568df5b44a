/*
 * Makes the screen components known to the registry, each under a string equal to its class name.
 * The classes of this folder are added directly, and those of the subfolders through their own
 * functions on the same registry.
 */
#include "ui/RegisterUIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/DialogController.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelDebriefView.h"
#include "ui/PauseGameDialog.h"
#include "ui/Transition.h"
#include "ui/UIController.h"
#include "ui/UIControllerGameplay.h"
#include "ui/WavePreview.h"
#include "ui/dialogs/RegisterDialogComponents.h"
#include "ui/ending/RegisterEndingComponents.h"
#include "ui/menu/RegisterMenuComponents.h"
#include "ui/options/RegisterOptionComponents.h"
#include "ui/panels/RegisterPanelComponents.h"
#include "ui/quests/RegisterQuestComponents.h"

namespace lh {

void RegisterUIComponents(ComponentRegistry& r) {
  r.Add<UIController>("UIController");
  r.Add<DialogController>("DialogController");
  r.Add<Transition>("Transition");
  r.Add<UIControllerGameplay>("UIControllerGameplay");
  r.Add<WavePreview>("WavePreview");
  r.Add<PauseGameDialog>("PauseGameDialog");
  r.Add<LevelCompleteDialog>("LevelCompleteDialog");
  r.Add<LevelDebriefView>("LevelDebriefView");
  // Each group adds its own classes, so a new menu, panel, quest, dialog, ending or option
  // component belongs in its group's function, not in the list above.
  RegisterMenuComponents(r);
  RegisterPanelComponents(r);
  RegisterQuestComponents(r);
  RegisterDialogComponents(r);
  RegisterEndingComponents(r);
  RegisterOptionComponents(r);
}

}  // namespace lh
