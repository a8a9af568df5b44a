#pragma once
// The sound and music switches of the title and the home panel: a button named "Sound" or "Music"
// with a child "X", a cross shown while that channel is off.

#include <string_view>

namespace lh {

class Entity;

namespace MenuAudio {

/// Switches the channel the button is named for ("Sound" or "Music"); other names change nothing.
void Toggle(const Entity* button);
/// Shows the crosses of `sound` and `music` while their channels are off.
void ShowCrosses(Entity* sound, Entity* music);

}  // namespace MenuAudio
}  // namespace lh
