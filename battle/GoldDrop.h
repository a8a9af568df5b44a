#pragma once
// A coin that pops out of a killed enemy, falls back a little and waits to be tapped. It moves over
// to the battle HUD when it appears (UI layer, under the HUD's root, same place on screen) so that it
// is drawn and touched with the HUD. Its body gets one push, sideways by 16, 18 or 20 either way and
// upward by 60..69, and is removed once the coin has fallen below where it appeared. Tapped, it
// glides to the HUD's gold counter in 0.7 s and adds GoldPerCoin gold to the battle, once.
// With the player's option "AutoCollectCoins" on, a coin collects itself kAutoCollectDelay seconds
// of game time after it appeared, exactly as a tap would (a tap before that collects it as ever).
//
// States: flying (its body moves it), resting (body removed), collecting (gliding), gone.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Rigidbody;

class GoldDrop : public Component {
 public:
  /// Seconds the glide to the gold counter takes.
  static constexpr float kTimeToCollect = 0.7f;
  /// Seconds of game time a coin waits before it collects itself, when the option is on.
  static constexpr float kAutoCollectDelay = 1.0f;

  /// The coin's body (its mass and gravity come from the template).
  Handle<Rigidbody> rgBody2d;
  /// World height at which the coin appeared.
  float firstY = 0;

  static void Describe(ClassInfo<GoldDrop>& c);
  void Awake() override;
  void Start() override;
  void Update() override;
  /// The touch message: collect the coin.
  void OnTouchIn();

  bool IsCollecting() const { return isCollecting_; }

 private:
  void RemoveBody();
  bool isCollecting_ = false;
};

}  // namespace lh
