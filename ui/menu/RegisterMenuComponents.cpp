/*
 * Binds the menu's component classes to the name strings the registry knows them by, each spelled
 * like its class. Scene entities refer to components by such names, so a changed string must
 * change there too.
 */
#include "ui/menu/RegisterMenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/menu/HomePanelController.h"
#include "ui/menu/LevelButton.h"
#include "ui/menu/LevelSelectDialog.h"
#include "ui/menu/ModeButtons.h"
#include "ui/menu/UIControllerFirstMenu.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh {

void RegisterMenuComponents(ComponentRegistry& r) {
  r.Add<UIControllerFirstMenu>("UIControllerFirstMenu");
  r.Add<UIControllerMenu>("UIControllerMenu");
  r.Add<HomePanelController>("HomePanelController");
  r.Add<LevelButton>("LevelButton");
  r.Add<LevelSelectDialog>("LevelSelectDialog");
  r.Add<ModeButtons>("ModeButtons");
}

}  // namespace lh
