/*
 * Installs a tamper handler on the protected store at start and takes it out on destruction; a
 * report in between removes the tampered entries and then asks the world to quit.
 */
#include "progress/AntiCheatController.h"

#include "data/StoredInt.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace lh {

void AntiCheatController::Describe(ClassInfo<AntiCheatController>&) {}

void AntiCheatController::Start() {
  installed_ = true;
  // The store keeps the handler, so it captures a handle instead of `this` and does nothing once
  // that handle yields null.
  Handle<AntiCheatController> self(this);
  GamePrefs(GetWorld()).Protected().SetTamperHandler([self](const std::string& key) {
    if (AntiCheatController* controller = self.Get()) controller->OnCheatDetected(key);
  });
}

void AntiCheatController::OnDestroy() {
  // A controller destroyed before Start has installed nothing and leaves the store's handler
  // alone.
  if (installed_) GamePrefs(GetWorld()).Protected().SetTamperHandler(nullptr);
}

void AntiCheatController::OnCheatDetected(const std::string& key) {
  Log::Warning("the protected preference '" + key + "' was changed outside the game; it is removed and the game quits");
  // Removed at once, before anything else is saved: a start with the entry still there would quit again.
  if (!GamePrefs(GetWorld()).Protected().RemoveTampered())
    Log::Warning("the tampered preferences could not be removed from the file");
  GetWorld().RequestQuit();
}

}  // namespace lh
