#pragma once
// Runs every tween once per frame, in the tween phase (after the scheduler, before LateUpdate).

#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"

namespace lh {

class Entity;
class Time;

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(const Time& time) : time_(time) {}

  void OnPhase(World& world, FramePhase phase) override;
  /// One pass: scaled tweens advance by `gameSeconds`, unscaled ones by `realSeconds`; tweens made in
  /// the current frame only begin.
  void Update(double gameSeconds, double realSeconds);

  /// Takes a new tween (the factories of Tween call this).
  Tween& Add(std::unique_ptr<Tween> tween);
  /// See Tween::Kill.
  int Kill(const Entity& entity, bool complete = false);
  /// Ends one tween; false when it is not running.
  bool Kill(TweenId id, bool complete = false);
  /// Tweens still running.
  int Count() const;
  int CountOf(const Entity& entity) const;

 private:
  const Time& time_;
  TweenId nextId_ = 1;
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace lh
