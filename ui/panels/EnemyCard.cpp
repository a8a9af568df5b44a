/*
 * Forwards a tap to the library controller found at menu index 5 or above the card; with neither,
 * only the click sounds.
 */
#include "ui/panels/EnemyCard.h"

#include "core/Master.h"
#include "ui/panels/LibraryPanelController.h"
#include "ui/panels/MenuPanel.h"

namespace lh {

void EnemyCard::Describe(ClassInfo<EnemyCard>& c) { c.Message("OnClick", &EnemyCard::OnClick); }

void EnemyCard::OnClick() {
  Master::PlaySoundButtonClick();
  if (LibraryPanelController* library = MenuPanel<LibraryPanelController>(5, GetEntity()))
    library->Card_OnClick(&GetEntity());
}

}  // namespace lh
