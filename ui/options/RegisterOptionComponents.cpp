/*
 * Binds the option and key components to the names the registry knows them by; each string matches
 * its class name exactly.
 */
#include "ui/options/RegisterOptionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/options/BattleKeys.h"
#include "ui/options/KeyHelp.h"
#include "ui/options/SettingsButton.h"
#include "ui/options/SettingsDialog.h"

namespace lh {

void RegisterOptionComponents(ComponentRegistry& r) {
  r.Add<BattleKeys>("BattleKeys");
  r.Add<KeyHelp>("KeyHelp");
  r.Add<SettingsButton>("SettingsButton");
  r.Add<SettingsDialog>("SettingsDialog");
}

}  // namespace lh
