/*
 * Builds tweens and plays them over time. The factories wrap a property in a getter and a setter
 * for Make, which registers the tween with the world's TweenSystem before returning it, so the
 * chained setters change an object that is already live. Advance lets the delay run out, reads the
 * start value once and writes ValueAt until the last cycle is over. Finish then writes the exact
 * end value and runs the completion; a kill goes through it too.
 */
#include "engine/tween/Tween.h"

#include <cassert>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/TweenSystem.h"

namespace lh {
namespace {

// Fixed frame steps add up with rounding errors; an end this close counts as reached.
constexpr double kTimeEpsilon = 1e-7;

Vec2 Lerp(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }

}  // namespace

Tween& Tween::Make(Entity& owner, const Object* target, Getter get, Setter set, Vec2 to, float seconds) {
  auto* system = owner.GetWorld().GetSystem<TweenSystem>();
  assert(system && "the world runs no tweens");
  auto tween = std::make_unique<Tween>();
  tween->owner_ = Handle<Entity>(&owner);
  tween->ownerAddress_ = &owner;
  if (target) {
    tween->targetLife_ = target->Life();
    tween->hasTarget_ = true;
  }
  tween->get_ = std::move(get);
  tween->set_ = std::move(set);
  tween->to_ = to;
  tween->duration_ = seconds > 0 ? seconds : 0;
  return system->Add(std::move(tween));
}

Tween& Tween::Move(Entity& e, Vec2 worldTarget, float seconds) {
  return Make(e, nullptr, [&e] { return e.Position(); }, [&e](Vec2 v) { e.SetPosition(v); }, worldTarget, seconds);
}

// Only x is animated: y is read afresh at each write, so a MoveY can run on the same entity at the
// same time.
Tween& Tween::MoveX(Entity& e, float worldX, float seconds) {
  return Make(
      e, nullptr, [&e] { return Vec2{e.Position().x, 0}; }, [&e](Vec2 v) { e.SetPosition({v.x, e.Position().y}); },
      {worldX, 0}, seconds);
}

Tween& Tween::MoveY(Entity& e, float worldY, float seconds) {
  return Make(
      e, nullptr, [&e] { return Vec2{e.Position().y, 0}; }, [&e](Vec2 v) { e.SetPosition({e.Position().x, v.x}); },
      {worldY, 0}, seconds);
}

Tween& Tween::LocalMove(Entity& e, Vec2 localTarget, float seconds) {
  return Make(
      e, nullptr, [&e] { return e.LocalPosition(); }, [&e](Vec2 v) { e.SetLocalPosition(v); }, localTarget, seconds);
}

Tween& Tween::LocalMoveX(Entity& e, float localX, float seconds) {
  return Make(
      e, nullptr, [&e] { return Vec2{e.LocalPosition().x, 0}; },
      [&e](Vec2 v) { e.SetLocalPosition({v.x, e.LocalPosition().y}); }, {localX, 0}, seconds);
}

Tween& Tween::LocalMoveY(Entity& e, float localY, float seconds) {
  return Make(
      e, nullptr, [&e] { return Vec2{e.LocalPosition().y, 0}; },
      [&e](Vec2 v) { e.SetLocalPosition({e.LocalPosition().x, v.x}); }, {localY, 0}, seconds);
}

Tween& Tween::Scale(Entity& e, Vec2 target, float seconds) {
  return Make(
      e, nullptr, [&e] { return e.LocalScale(); }, [&e](Vec2 v) { e.SetLocalScale(v); }, target, seconds);
}

Tween& Tween::Scale(Entity& e, float uniform, float seconds) { return Scale(e, Vec2{uniform, uniform}, seconds); }

Tween& Tween::Alpha(SpriteRenderer& r, float to, float seconds) {
  return Make(
      r.GetEntity(), &r, [&r] { return Vec2{r.color.a, 0}; }, [&r](Vec2 v) { r.color.a = v.x; }, {to, 0}, seconds);
}

Tween& Tween::Alpha(Entity& owner, IAlphaTarget& target, float to, float seconds) {
  // The cast finds the Object whose life is watched. A target that is no Object gives null, and
  // the tween then lives as long as its owner, so the target must stay valid until then.
  return Make(
      owner, dynamic_cast<const Object*>(&target), [&target] { return Vec2{target.GetAlpha(), 0}; },
      [&target](Vec2 v) { target.SetAlpha(v.x); }, {to, 0}, seconds);
}

Tween& Tween::To(Entity& owner, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  assert(get && set);
  return Make(
      owner, nullptr, [get = std::move(get)] { return Vec2{get(), 0}; },
      [set = std::move(set)](Vec2 v) { set(v.x); }, {to, 0}, seconds);
}

int Tween::Kill(Entity& entity, bool complete) {
  auto* system = entity.GetWorld().GetSystem<TweenSystem>();
  return system ? system->Kill(entity, complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? kForever : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

bool Tween::Alive() const {
  if (!owner_) return false;
  return !hasTarget_ || targetLife_.Current();
}

Vec2 Tween::EndValue() const {
  // The second of 2 yoyo cycles runs back to the start, while 3 cycles end at the target. kForever
  // is negative and takes the target.
  if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) return from_;
  return to_;
}

Vec2 Tween::ValueAt(double played) const {
  if (duration_ <= 0) return EndValue();
  const double cycles = played / duration_;
  // With a 0.5 s Yoyo at 0.6 s played, cycles is 1.2, whole 1 and share 0.2; the odd cycle runs
  // backwards, so the curve is read at 0.8.
  double whole = std::floor(cycles + kTimeEpsilon);
  double share = cycles - whole;
  // The tolerance can round whole up past cycles, leaving share just below 0.
  if (share < 0) share = 0;
  const bool backwards = loopType_ == LoopType::Yoyo && std::fmod(whole, 2.0) == 1.0;
  const float k = EaseValue(ease_, static_cast<float>(backwards ? 1 - share : share));
  return Lerp(from_, to_, k);
}

bool Tween::Advance(double seconds) {
  if (done_) return true;
  // Must come before get_ and set_, whose lambdas may hold plain references to the entity or
  // target.
  if (!Alive()) {
    done_ = true;  // its entity or target is gone: no value, no completion
    return true;
  }
  elapsed_ += seconds;
  if (!started_) {
    if (elapsed_ + kTimeEpsilon < delay_) return false;
    started_ = true;
    from_ = get_();
  }
  // Time beyond the delay counts: with a 0.1 s delay and 0.04 s frames, the tween starts at 0.12 s
  // with 0.02 s already played.
  const double played = elapsed_ - delay_;
  if (loops_ != kForever && played + kTimeEpsilon >= static_cast<double>(duration_) * loops_) {
    Finish(true);
    return true;
  }
  set_(ValueAt(played));
  return false;
}

void Tween::Finish(bool complete) {
  if (done_) return;
  // Set before the setter and the completion run, so a Kill called from either finds this tween
  // done and leaves it alone.
  done_ = true;
  if (!complete || !Alive()) return;
  if (!started_) {
    started_ = true;
    // Completed during its delay: an even Yoyo count needs the start value as its end.
    from_ = get_();
  }
  set_(EndValue());
  if (onComplete_) {
    auto action = std::move(onComplete_);
    onComplete_ = nullptr;
    action();
  }
}

}  // namespace lh
