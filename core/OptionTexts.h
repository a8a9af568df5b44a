#pragma once
// Every text the player reads in the settings dialog, on the battle's speed button and in the help
// of the keys, in one place (English).

namespace lh::OptionTexts {

inline constexpr const char* kSpeedNormal = "x1";
inline constexpr const char* kSpeedFast = "x2";

inline constexpr const char* kSettingsTitle = "Settings";
inline constexpr const char* kMusicVolume = "Music";
inline constexpr const char* kSoundVolume = "Effects";
inline constexpr const char* kFullscreen = "Full screen";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kAutoCollect = "Collect coins by themselves";
inline constexpr const char* kReducedMotion = "Reduced motion";
inline constexpr const char* kClearHighlights = "Colour-blind-safe highlights";
inline constexpr const char* kTextSize = "Text size";
inline constexpr const char* kOn = "On";
inline constexpr const char* kOff = "Off";

/// The languages of the language row, each by its own name, in the order of PlayerOptions::kLanguages.
inline constexpr const char* kLanguageNames[] = {"English", "Deutsch", "Español"};

inline constexpr const char* kHelpTitle = "Keys";
/// The help overlay of F1, one line a key.
inline constexpr const char* kHelpLines[] = {
    "1 - 8: take a unit card, then click a build position",
    "Q, W, E: take a skill card, then click where it goes",
    "F: battle speed x1 / x2",
    "Space: pause and resume",
    "Escape: back",
    "F11 or Alt+Enter: full screen",
    "F1: this help",
};

}  // namespace lh::OptionTexts
