#include "ui/dialogs/ExitGameDialog.h"

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace lh {

void ExitGameDialog::Describe(ClassInfo<ExitGameDialog>& c) {
  c.Inherit<DialogController>();
  c.Message("Button_Onclick", &ExitGameDialog::Button_Onclick);
}

void ExitGameDialog::Button_Onclick(Entity* button) {
  Master::PlaySoundButtonClick();
  if (button && button->Name() == kYesButton) {
    // Hosted by the registry (no owner), so the quit comes even if the dialog goes meanwhile; the
    // frame loop ends at the request and the app's quit hooks flush the stores.
    World* world = &GetWorld();
    Master::WaitAndDo(kQuitDelay, [world] { world->RequestQuit(); }, nullptr, false);
    return;
  }
  Close(nullptr);
}

}  // namespace lh
