#pragma once
// The game's visual effects: a camera shake aimed at any of the game's cameras, the fill animation
// of a UI picture (card cool-downs, freeze timers), one-shot effect entities made from templates and
// destroyed after a while, and particle effects kept moving while the game is frozen.
//
// Published in Master::Effect; the first one lives for the whole run and a later one leaves.
//
// Shake targets (`cameraGetShake`): 1 the battle camera, 2 the battle HUD camera and the menu UI
// camera (each only while its screen controller is registered), 3 the background camera, 4 the
// dialog camera, 5 all of them; any other value shakes nothing while the time still runs down.
// With the player's option "ReducedMotion" on, a shake moves no camera (its time still runs down).
// The battle, HUD, menu and background cameras are the "Camera" children of the scene's "Gameplay
// Root", "UI Root" and "Background Root", as their controllers find them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class Camera;
class PictureWidget;

class EffectController : public Component {
 public:
  /// Radius of the random camera offset, in the camera root's units (virtual pixels).
  float shakeAmount = 3;
  /// How fast `shakeTime` runs down: seconds of shake per second.
  float shakeDecreaseFactor = 1;
  /// Seconds of shake left; the shake runs while it is above 0.
  float shakeTime = 0;
  /// Which cameras shake (see above).
  int cameraGetShake = 1;

  static void Describe(ClassInfo<EffectController>& c);
  void Awake() override;
  void Update() override;

  /// Starts a shake, replacing the whole state of a running one.
  void ShakeCamera(int cameraGetShake, float shakeTime, float shakeAmount, float shakeDecreaseFactor);
  /// Animates the fill amount of `textureComponent` from `startAmount` toward `endAmount`, one step
  /// every 0.02 s of game time, `time` / 0.04 steps in all; then runs `onComplete`. A picture
  /// destroyed on the way ends the fill without completing it.
  void Fill(PictureWidget* textureComponent, float time, float startAmount, float endAmount,
            std::function<void()> onComplete);
  /// Makes the effect template "Effects/" + `effectName` under the scene's "Effect Root" at the local
  /// `position` (virtual pixels), destroyed `timeToDestroy` seconds of game time later.
  void CreateEffect(const std::string& effectName, Vec2 position, float timeToDestroy);

  /// The cameras a shake aimed at `target` moves now.
  std::vector<Camera*> ShakenCameras(int target) const;

  /// Game frame time used for a shake while the game's frame time is 0, seconds.
  static constexpr float kFrozenShakeStep = 0.02f;
  /// Seconds between two fill steps, on game time.
  static constexpr float kFillInterval = 0.02f;
};

}  // namespace lh
