#pragma once
// Plays the background music and the one-shot sound effects, and keeps the player's two switches
// (sound effects, music) in the plain preferences.

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class AudioController : public Component {
 public:
  float volumne = 1.0f;
  bool isSoundOn = true;
  bool isBackgroundMusicOn = true;

  static void Describe(ClassInfo<AudioController>& c);
  void Awake() override;

  /// Plays the effect "Audios/Sounds/" + `soundName` once; −1 means the default volume.
  void PlaySound(const std::string& soundName, float thisVolumne);
};

}  // namespace lh
