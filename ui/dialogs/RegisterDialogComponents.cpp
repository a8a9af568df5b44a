/*
 * Ties five dialog components to the names under which the component registry knows them; each
 * class is registered under its own class name, through the one registry passed in.
 */
#include "ui/dialogs/RegisterDialogComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/dialogs/ExitGameDialog.h"
#include "ui/dialogs/FillEnergyDialog.h"
#include "ui/dialogs/FreeRewardDialog.h"
#include "ui/dialogs/GotRewardDialog.h"
#include "ui/dialogs/RatingDialog.h"

namespace lh {

void RegisterDialogComponents(ComponentRegistry& r) {
  r.Add<FillEnergyDialog>("FillEnergyDialog");
  r.Add<FreeRewardDialog>("FreeRewardDialog");
  r.Add<GotRewardDialog>("GotRewardDialog");
  r.Add<ExitGameDialog>("ExitGameDialog");
  r.Add<RatingDialog>("RatingDialog");
}

}  // namespace lh
