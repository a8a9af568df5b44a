#pragma once
// A small particle effect: bursts and a steady stream of quads (a picture, or plain squares of the
// colour) flying out of the entity, pulled by gravity, growing or shrinking and changing colour
// over their life. It advances by the game's frame time, so it stands still while the game is
// frozen unless someone advances it with Simulate (the effects service does so while the time scale
// is 0, so stars keep sparkling over a paused screen). Particles live in the entity's local units.
//
//   <ParticleSystem sprite="Textures/Effects/star" burst="24" startSpeed="260" gravity="0 -300"
//                   startLifetime="1.2" startColor="1 0.9 0.3 1" endColor="1 0.9 0.3 0"/>

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace lh {

class ParticleSystem : public Drawable {
 public:
  struct Particle {
    Vec2 position;  ///< local units
    Vec2 velocity;  ///< local units per second
    float age = 0;  ///< seconds
    float lifetime = 1;
  };

  /// Seconds of one emission cycle.
  float duration = 1;
  /// Start a new cycle (with its burst) when one ends.
  bool looping = false;
  bool playOnAwake = true;
  /// Seconds each particle lives.
  float startLifetime = 1;
  /// Local units per second; each particle gets between `startSpeed` × (1 − `speedSpread`) and it.
  float startSpeed = 200;
  float speedSpread = 0.5f;
  /// Edge length at birth and at death, local units.
  float startSize = 16;
  float endSize = 16;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  /// Particles per second while a cycle runs.
  float emissionRate = 0;
  /// Particles at the start of each cycle.
  int burst = 20;
  /// Local units per second².
  Vec2 gravity;
  /// Degrees, counter-clockwise from +x: the middle of the cone particles fly in.
  float direction = 90;
  /// Degrees: the full width of the cone (360 all round).
  float spread = 360;
  int maxParticles = 200;
  /// Picture path; empty draws squares of the colour.
  std::string sprite;
  /// Draw order among sprites and panels (1000 draws above the UI).
  int sortingOrder = 0;

  static void Describe(ClassInfo<ParticleSystem>& c);
  void Awake() override;
  void Update() override;
  void Draw(Canvas& canvas) override;

  /// Starts a cycle (with its burst) from the beginning.
  void Play();
  /// Stops emitting; the particles in the air live on.
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  /// Advances the effect by `seconds`.
  void Simulate(float seconds);

  bool IsPlaying() const { return playing_; }
  /// Still emitting or with particles in the air.
  bool IsBusy() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Seconds this system has been advanced, in all.
  double SimulatedTime() const { return simulated_; }

 private:
  void Emit(int count);
  void Advance(float seconds);

  std::vector<Particle> particles_;
  Random random_;
  const Sprite* picture_ = nullptr;
  bool playing_ = false;
  double cycleTime_ = 0;     // seconds into the running cycle
  int emittedInCycle_ = 0;   // particles of the stream emitted in the running cycle
  double simulated_ = 0;
};

}  // namespace lh
