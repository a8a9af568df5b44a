/*
 * Simulates particles in the entity's local units and submits one quad for each. Update passes the
 * frame time to Simulate, which cuts it into short pieces for Advance; Advance moves and ages the
 * particles, drops the dead ones, then emits those the cycle's clock calls for. Play restarts that
 * clock and emits the burst. `playing_` gates only the emission, so particles already flying go on
 * after the last cycle ends.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteStore.h"

namespace lh {
namespace {
/// Longest piece a simulation is cut into, seconds: keeps a long catch-up close to frame stepping.
constexpr float kMaxPiece = 1.0f / 30.0f;
constexpr float kPi = 3.14159265358979f;
/// Rounding allowance when the cycle's clock is compared or counted, seconds (or particles).
constexpr double kSlack = 1e-4;
}  // namespace

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& c) {
  c.Field("duration", &ParticleSystem::duration);
  c.Field("looping", &ParticleSystem::looping);
  c.Field("playOnAwake", &ParticleSystem::playOnAwake);
  c.Field("startLifetime", &ParticleSystem::startLifetime);
  c.Field("startSpeed", &ParticleSystem::startSpeed);
  c.Field("speedSpread", &ParticleSystem::speedSpread);
  c.Field("startSize", &ParticleSystem::startSize);
  c.Field("endSize", &ParticleSystem::endSize);
  c.Field("startColor", &ParticleSystem::startColor);
  c.Field("endColor", &ParticleSystem::endColor);
  c.Field("emissionRate", &ParticleSystem::emissionRate);
  c.Field("burst", &ParticleSystem::burst);
  c.Field("gravity", &ParticleSystem::gravity);
  c.Field("direction", &ParticleSystem::direction);
  c.Field("spread", &ParticleSystem::spread);
  c.Field("maxParticles", &ParticleSystem::maxParticles);
  c.Field("sprite", &ParticleSystem::sprite);
  c.Field("sortingOrder", &ParticleSystem::sortingOrder);
}

void ParticleSystem::Awake() {
  // Each system draws its own numbers, seeded once from the world's source, so a run repeats.
  random_.Seed(static_cast<std::uint64_t>(GetWorld().GetRandom().Range(0, 1 << 30)));
  if (!sprite.empty()) {
    if (auto* store = GetWorld().GetSystem<SpriteStore>()) picture_ = store->Find(sprite);
  }
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(GetWorld().GetTime().DeltaTime()); }

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  emittedInCycle_ = 0;
  Emit(burst);
}

// Births stop at `maxParticles`, and a zero or negative count adds nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float angle = (direction + random_.Range(-spread / 2, spread / 2)) * kPi / 180.0f;
    // With `startSpeed` 200 and `speedSpread` 0.5, speeds lie between 100 and 200.
    const float speed = startSpeed * (1 - speedSpread * random_.Value());
    particles_.push_back({{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, startLifetime});
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  simulated_ += seconds;
  while (seconds > 0) {
    // 0.08 s runs as two pieces of 1/30 s and a rest of about 0.013 s.
    const float piece = std::min(seconds, kMaxPiece);
    Advance(piece);
    seconds -= piece;
  }
}

void ParticleSystem::Advance(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the step already uses the new speed and the path
    // depends slightly on the length of the piece.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  // The stream's count is read off the cycle's clock, so cutting time into pieces loses nothing.
  const int due = static_cast<int>(std::floor(emissionRate * std::min<double>(cycleTime_, duration) + kSlack));
  // At 10 particles per second a clock of 0.25 makes `due` 2; at 0.31 it is 3, so one more is
  // emitted.
  Emit(due - emittedInCycle_);
  // Taken over even when `maxParticles` cut the births short: the skipped particles are not made
  // up later.
  emittedInCycle_ = due;
  if (cycleTime_ + kSlack < duration) return;
  if (looping) {
    // Subtracting keeps the overshoot: with `duration` 1, a clock of 1.02 starts the next cycle at
    // 0.02. Resetting to 0 would make each cycle a little late.
    cycleTime_ -= duration;
    emittedInCycle_ = 0;
    Emit(burst);
  } else {
    playing_ = false;
  }
}

void ParticleSystem::Draw(Canvas& canvas) {
  if (particles_.empty()) return;
  const Affine2 m = GetEntity().WorldMatrix();
  for (const Particle& p : particles_) {
    // A lifetime of 0 would divide by zero, so it counts as the end of life.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    const float size = mix(startSize, endSize);
    QuadDraw quad;
    quad.sprite = picture_;
    quad.transform = m;
    quad.rect = {p.position, {size, size}};
    quad.color = {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
                  mix(startColor.a, endColor.a)};
    quad.key = {sortingOrder, 0};
    canvas.Submit(quad);
  }
}

}  // namespace lh
