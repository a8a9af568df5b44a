#pragma once
// Puts the preferences into the running world: components reach them through the world, and both
// stores are flushed when the app goes to the background or quits.

#include <filesystem>
#include <utility>

#include "engine/core/WorldSystem.h"
#include "engine/prefs/Preferences.h"

namespace lh {

class PreferencesSystem : public WorldSystem {
 public:
  explicit PreferencesSystem(std::filesystem::path folder) : prefs_(std::move(folder)) {}

  Preferences& Prefs() { return prefs_; }

  void OnAppPause(World&, bool paused) override {
    if (paused) prefs_.Save();
  }
  void OnAppQuit(World&) override { prefs_.Save(); }

 private:
  Preferences prefs_;
};

}  // namespace lh
