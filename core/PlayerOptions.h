#pragma once
// The player's own settings beyond the sound and music switches, in the plain preferences:
//
//   "BattleSpeed"       1 or 2: the battle's x1 / x2 button (absent: 1)
//   "MusicVolume"       0..100, percent of full volume of the music (absent: 100)
//   "SoundVolume"       0..100, the same for the sound effects (absent: 100)
//   "Language"          "en", "de" or "es" (absent: the system's locale decides)
//   "AutoCollectCoins"  1: the coins fly to the gold counter by themselves (absent: 0)
//   "ReducedMotion"     1: no camera shake, no flashes, shorter transitions (absent: 0)
//   "ClearHighlights"   1: highlights told apart by shape and brightness as well as colour (absent: 0)
//   "TextScale"         100, 125 or 150: percent size of every label (absent: 100)
//
// A stored value out of its range is logged and read as the default; the game goes on. Every
// setter stores and saves at once, as the sound switches do. Without preferences in the world
// (bare tests) every reader gives the default and the setters do nothing.

#include <string>

namespace lh {

class World;

namespace PlayerOptions {

inline constexpr const char* kBattleSpeedKey = "BattleSpeed";
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kSoundVolumeKey = "SoundVolume";
inline constexpr const char* kLanguageKey = "Language";
inline constexpr const char* kAutoCollectKey = "AutoCollectCoins";
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
inline constexpr const char* kClearHighlightsKey = "ClearHighlights";
inline constexpr const char* kTextScaleKey = "TextScale";

/// The battle's fast speed factor.
inline constexpr int kFastSpeed = 2;
/// The steps of the text scale, in percent; the first is the default.
inline constexpr int kTextScales[] = {100, 125, 150};
/// The languages of the language row, as stored.
inline constexpr const char* kLanguages[] = {"en", "de", "es"};

int BattleSpeed(World& world);
void SetBattleSpeed(World& world, int speed);

/// Percent, 0..100.
int MusicVolume(World& world);
int SoundVolume(World& world);
void SetMusicVolume(World& world, int percent);
void SetSoundVolume(World& world, int percent);

/// The stored language code, empty when the player never chose (the system's locale decides).
std::string Language(World& world);
/// `code` must be one of kLanguages.
void SetLanguage(World& world, const std::string& code);

/// One of the switches "AutoCollectCoins", "ReducedMotion", "ClearHighlights".
bool Switch(World& world, const char* key);
void SetSwitch(World& world, const char* key, bool on);

/// Percent, one of kTextScales.
int TextScale(World& world);
/// Stores the text scale and applies it to every label at once.
void SetTextScale(World& world, int percent);
/// Applies the stored text scale to the renderer's labels (at start-up).
void ApplyTextScale(World& world);

}  // namespace PlayerOptions
}  // namespace lh
