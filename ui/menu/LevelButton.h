#pragma once
// One level of the map: its number, its stars, and a press that starts the level when the player
// has energy (and offers the energy dialog when not). Levels beyond the next one are hidden and
// take no presses, so the map shows the levels reached and the next one.

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Label;
class TextureWidget;

class LevelButton : public Component {
 public:
  static constexpr const char* kActiveBackground = "Textures/UI/Menu/Buttons/BG_LevelButton";
  static constexpr const char* kInactiveBackground = "Textures/UI/Menu/Buttons/BG_LevelButton_Inactive";
  /// Followed by the star count 0..3.
  static constexpr const char* kStarsFolder = "Textures/UI/Menu/Stars/";

  int levelIndex = 0;
  /// The level may be played: it is reached or the next one.
  bool isActive = false;
  Handle<TextureWidget> bgTexture;
  Handle<TextureWidget> starTexture;
  Handle<Label> levelIndexLabel;

  static void Describe(ClassInfo<LevelButton>& c);

  /// Shows level `levelIndex`: number, background, stars; hides it when it may not be played yet.
  void SetAttribute(int levelIndex);
  /// Starts the level, or opens the energy dialog without energy.
  void onClick();

  /// The star picture of a level: its stored stars (at least one) once reached, none otherwise.
  static std::string StarPicture(int levelIndex, int lastLevel, int storedStars);
};

}  // namespace lh
