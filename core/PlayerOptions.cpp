/*
 * Reads and writes the player's settings in the plain preference store. Integer settings go
 * through Read, which checks the stored number against a rule for its key, and through Write,
 * which saves straight after setting; the language is a string and does the same steps itself.
 * Nothing is cached here, so each getter call looks at the store again. The text scale is the one
 * setting that is also pushed on, to the render system's canvas.
 */
#include "core/PlayerOptions.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/RenderSystem.h"

namespace lh::PlayerOptions {
namespace {

// Null when the world has no PreferencesSystem; callers must test for that.
PrefStore* Store(World& world) {
  auto* prefs = world.GetSystem<PreferencesSystem>();
  return prefs ? &prefs->Prefs().Plain() : nullptr;
}

void Write(World& world, const char* key, int value) {
  auto* prefs = world.GetSystem<PreferencesSystem>();
  if (!prefs) return;
  prefs->Prefs().Plain().SetInt(key, value);
  prefs->Prefs().Save();
}

/// The stored integer of `key` when `valid` accepts it; otherwise `fallback` (a bad one is logged).
template <class Valid>
int Read(World& world, const char* key, int fallback, Valid valid) {
  PrefStore* store = Store(world);
  // An absent key is the normal case of a setting never changed, so it gives the fallback without
  // a log line.
  if (!store || !store->HasKey(key)) return fallback;
  const int value = store->GetInt(key, fallback);
  if (valid(value)) return value;
  Log::Warning(std::string("preferences: ") + key + " holds " + std::to_string(value) + ", which is no setting; the default is used");
  return fallback;
}

bool IsPercent(int value) { return value >= 0 && value <= 100; }
bool IsTextScale(int value) { return std::find(std::begin(kTextScales), std::end(kTextScales), value) != std::end(kTextScales); }

}  // namespace

int BattleSpeed(World& world) {
  return Read(world, kBattleSpeedKey, 1, [](int v) { return v == 1 || v == kFastSpeed; });
}

void SetBattleSpeed(World& world, int speed) {
  // Callers must pass 1 or kFastSpeed. The assert is gone when NDEBUG is defined, and BattleSpeed
  // would then read any other stored number as 1.
  assert(speed == 1 || speed == kFastSpeed);
  Write(world, kBattleSpeedKey, speed);
}

int MusicVolume(World& world) { return Read(world, kMusicVolumeKey, 100, IsPercent); }
int SoundVolume(World& world) { return Read(world, kSoundVolumeKey, 100, IsPercent); }
// Clamping first (130 becomes 100, -5 becomes 0) means the stored number passes IsPercent when it
// is read back.
void SetMusicVolume(World& world, int percent) { Write(world, kMusicVolumeKey, std::clamp(percent, 0, 100)); }
void SetSoundVolume(World& world, int percent) { Write(world, kSoundVolumeKey, std::clamp(percent, 0, 100)); }

std::string Language(World& world) {
  PrefStore* store = Store(world);
  if (!store || !store->HasKey(kLanguageKey)) return {};
  std::string code = store->GetString(kLanguageKey);
  for (const char* known : kLanguages) {
    if (code == known) return code;
  }
  // The text comes from the preferences and may be any length, so the log shows its first 40
  // characters at most.
  Log::Warning("preferences: Language holds '" + code.substr(0, 40) + "', which is no language of the game; the system's is used");
  return {};
}

void SetLanguage(World& world, const std::string& code) {
  assert(std::any_of(std::begin(kLanguages), std::end(kLanguages), [&](const char* k) { return code == k; }));
  auto* prefs = world.GetSystem<PreferencesSystem>();
  if (!prefs) return;
  prefs->Prefs().Plain().SetString(kLanguageKey, code);
  prefs->Prefs().Save();
}

bool Switch(World& world, const char* key) {
  // Only 0 and 1 count: a stored 2 is logged and reads as off, not as on.
  return Read(world, key, 0, [](int v) { return v == 0 || v == 1; }) == 1;
}

void SetSwitch(World& world, const char* key, bool on) { Write(world, key, on ? 1 : 0); }

int TextScale(World& world) { return Read(world, kTextScaleKey, kTextScales[0], IsTextScale); }

void SetTextScale(World& world, int percent) {
  assert(IsTextScale(percent));
  // Stored before it is applied, because ApplyTextScale takes the value from the store and not
  // from the argument.
  Write(world, kTextScaleKey, percent);
  ApplyTextScale(world);
}

void ApplyTextScale(World& world) {
  // The canvas takes a factor, not a percentage: 125 becomes 1.25.
  if (auto* render = world.GetSystem<RenderSystem>()) render->GetCanvas().SetTextScale(static_cast<float>(TextScale(world)) / 100);
}

}  // namespace lh::PlayerOptions
