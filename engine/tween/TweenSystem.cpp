/*
 * Keeps the tweens in one vector, ages them once per pass and looks them up for kills and counts.
 * A kill only marks a tween as done; Update alone removes it, after its walk, so indices stay
 * valid while completions add or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace lh {

void TweenSystem::OnPhase(World& world, FramePhase phase) {
  if (phase == FramePhase::Tweens) Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
}

void TweenSystem::Update(double gameSeconds, double realSeconds) {
  const std::int64_t frame = time_.FrameCount();
  // Completions may add tweens (they wait for the next pass) or kill others: walk by index.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.done_) continue;
    // A tween made this frame gets a zero step: it can read its start value now, but no time
    // passes for it.
    const double step = t.createdFrame_ == frame ? 0.0 : (t.unscaled_ ? realSeconds : gameSeconds);
    t.Advance(step);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->done_; });
}

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
  tween->id_ = nextId_++;
  tween->createdFrame_ = time_.FrameCount();
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

int TweenSystem::Kill(const Entity& entity, bool complete) {
  int killed = 0;
  // A completion may make new tweens on the same entity; those are not killed.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    // A new entity may sit at a destroyed one's address, so the handle is checked as well as the
    // address.
    if (t.done_ || t.ownerAddress_ != &entity || !t.owner_) continue;
    ++killed;
    t.Finish(complete);
  }
  return killed;
}

bool TweenSystem::Kill(TweenId id, bool complete) {
  for (auto& t : tweens_) {
    if (t->id_ != id) continue;
    if (t->done_) return false;
    t->Finish(complete);
    // Returning at once matters: the completion may have grown the vector under this loop.
    return true;
  }
  return false;
}

int TweenSystem::Count() const {
  int n = 0;
  for (const auto& t : tweens_) n += t->done_ ? 0 : 1;
  return n;
}

int TweenSystem::CountOf(const Entity& entity) const {
  int n = 0;
  for (const auto& t : tweens_) n += (!t->done_ && t->ownerAddress_ == &entity && t->owner_) ? 1 : 0;
  return n;
}

}  // namespace lh
