#pragma once
// The signal jammer: walks until its local x reaches `jamX` and stands there jamming: its weapon
// (the signal) shows, its own audio source plays the jamming sound and the unit cards refuse to be
// dragged. It never strikes. Being frozen, dying, the end of the battle and the pause stop the jam.

#include "battle/enemies/EnemyController.h"

namespace lh {

class AudioSource;

class Enemy09 : public EnemyController {
 public:
  /// Local x (virtual pixels) at and left of which the jammer stands and jams.
  static constexpr float jamX = 490.0f;

  /// The jamming sound is playing.
  bool isPlayedSound = false;
  /// The enemy's own audio source; its clip and loop come from the template.
  Handle<AudioSource> audioSource;

  static void Describe(ClassInfo<Enemy09>& c) { c.Inherit<EnemyController>(); }

  void OnCreate() override;
  void OnBegin() override;
  void OnTick() override;
  /// Replaces the strike tick: jams instead, also while frozen.
  void AttackController() override;
  void Dead() override;

 private:
  void StopSound();
  static void SetBlockUnitSelect(bool blocked);
};

}  // namespace lh
