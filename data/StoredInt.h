#pragma once
// Reading the player's stored numbers. The preferences file lives on the player's device, so a
// stored value may be one the game never wrote: a number outside the range the game can produce is
// logged (by key, never by value) and read as the nearest end of that range, so a value one step too
// high keeps the player's progress instead of throwing it away.

#include <limits>
#include <string>

namespace lh {

class World;
class Preferences;
class ProtectedPrefStore;

/// The running game's preferences; every game world has them.
Preferences& GamePrefs(World& world);

/// The protected integer at `key`: `fallback` when absent, held to `min`..`max` (with a warning
/// naming the key) when outside.
int ReadStoredInt(const ProtectedPrefStore& store, const std::string& key, int min = std::numeric_limits<int>::min(),
                  int max = std::numeric_limits<int>::max(), int fallback = 0);

/// Levels of an upgrade or steps of a quest no play can pass; more is read as this.
inline constexpr int kMaxStoredLevel = 10000;

}  // namespace lh
