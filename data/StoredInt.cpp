/*
 * Finds a world's preferences and reads bounded integers from a protected store; neither function
 * writes anything back.
 */
#include "data/StoredInt.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"

namespace lh {

Preferences& GamePrefs(World& world) {
  auto* system = world.GetSystem<PreferencesSystem>();
  assert(system && "the game adds the preferences to every world");
  return system->Prefs();
}

int ReadStoredInt(const ProtectedPrefStore& store, const std::string& key, int min, int max, int fallback) {
  if (!store.HasKey(key)) return fallback;
  const int value = store.GetInt(key, fallback);
  // For 0..10000, a stored 10001 is read as 10000 and -5 as 0; the store itself keeps the old
  // number.
  if (value < min || value > max) {
    Log::Warning("the stored value of '" + key + "' is out of range and is read as the nearest value in range");
    return value < min ? min : max;
  }
  return value;
}

}  // namespace lh
