#pragma once
// A tween: one value of an entity (its position, one axis of it, its scale, an alpha) carried from
// where it is when the tween begins to a target over a duration, along an easing curve.
//
//   Tween::LocalMoveY(bar, -240, 0.2f).SetEase(Ease::OutBack).OnComplete([this] { isCanClick = true; });
//   Tween::Move(coin, labelPosition, 0.7f).SetUpdate(true);   // real time: runs while the game is paused
//
// Timing. A tween counts time from the frame after the one it was made in, by each frame's game
// time (or real time after SetUpdate(true)), so a 0.7 s tween ends in the same frame as a 0.7 s
// delayed action made with it. It reads its start value in the first tween pass after its delay
// (SetDelay, on the same clock) is over: for a tween without delay, the pass of the frame it was made
// in (or the next one, when it was made after that pass).
//
// Loops. SetLoops(n) plays n cycles in all (−1: forever). Restart begins each cycle from the start
// value again; Yoyo plays every second cycle backwards along the same curve, so an even count ends
// at the start value.
//
// Life. A tween belongs to its entity (and to its target component, for a sprite renderer or alpha
// target): it dies silently, without its completion, when either is destroyed. It keeps running
// while the entity is hidden. Tween::Kill(entity) ends every tween of the entity at once.
//
// The reference the factories return is for setting the tween up at once; keep Id() to reach it
// later (TweenSystem::Kill).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace lh {

class Entity;
class IAlphaTarget;
class SpriteRenderer;

using TweenId = std::uint64_t;

enum class LoopType {
  Restart,  ///< each cycle starts again from the start value
  Yoyo,     ///< every second cycle runs backwards
};

class Tween {
 public:
  static constexpr int kForever = -1;

  /// World position to `worldTarget` (world units) in `seconds`.
  static Tween& Move(Entity& entity, Vec2 worldTarget, float seconds);
  static Tween& MoveX(Entity& entity, float worldX, float seconds);
  static Tween& MoveY(Entity& entity, float worldY, float seconds);
  /// Local position (the parent's units: virtual pixels under a scaled root).
  static Tween& LocalMove(Entity& entity, Vec2 localTarget, float seconds);
  static Tween& LocalMoveX(Entity& entity, float localX, float seconds);
  static Tween& LocalMoveY(Entity& entity, float localY, float seconds);
  /// Local scale.
  static Tween& Scale(Entity& entity, Vec2 target, float seconds);
  static Tween& Scale(Entity& entity, float uniform, float seconds);
  /// The renderer's colour alpha (0..1); dies with the renderer.
  static Tween& Alpha(SpriteRenderer& renderer, float to, float seconds);
  /// A widget's or panel's alpha; dies with `owner`, and with the target when it is a component.
  static Tween& Alpha(Entity& owner, IAlphaTarget& target, float to, float seconds);
  /// Any float read by `get` and written by `set` (an alpha, a fill amount, a volume); dies with `owner`.
  static Tween& To(Entity& owner, std::function<float()> get, std::function<void(float)> set, float to,
                   float seconds);

  /// Ends every tween of `entity` without their completions (or, with `complete`, puts each at its
  /// end value and runs its completion). Returns how many were running.
  static int Kill(Entity& entity, bool complete = false);

  Tween& SetEase(Ease ease);
  /// `loops` cycles in all; −1 (kForever) never ends; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: advance on real (unscaled) time, so it runs while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  /// Seconds to wait, on the tween's clock, before it begins.
  Tween& SetDelay(float seconds);
  /// Runs once, after the last cycle has reached its end value; never for a killed tween.
  Tween& OnComplete(std::function<void()> action);

  TweenId Id() const { return id_; }
  /// The entity the tween belongs to, or null once it is destroyed.
  Entity* Target() const { return owner_.Get(); }
  float Duration() const { return duration_; }
  bool IsUnscaled() const { return unscaled_; }
  /// Finished, killed or orphaned; the system drops it in its next pass.
  bool IsDone() const { return done_; }

 private:
  friend class TweenSystem;
  using Getter = std::function<Vec2()>;
  using Setter = std::function<void(Vec2)>;

  /// A tween of a value read as a Vec2 (floats use x) on `owner`, registered with the owner's world.
  static Tween& Make(Entity& owner, const Object* target, Getter get, Setter set, Vec2 to, float seconds);
  bool Alive() const;
  /// Advances by `seconds` of its clock; true when it is finished.
  bool Advance(double seconds);
  /// Ends now, at the end value with the completion when `complete`.
  void Finish(bool complete);
  Vec2 ValueAt(double played) const;
  Vec2 EndValue() const;

  TweenId id_ = 0;
  std::int64_t createdFrame_ = 0;
  Handle<Entity> owner_;
  const Entity* ownerAddress_ = nullptr;
  ObjectLife targetLife_;
  bool hasTarget_ = false;
  Getter get_;
  Setter set_;
  Vec2 from_;
  Vec2 to_;
  float duration_ = 0;
  float delay_ = 0;
  Ease ease_ = kDefaultEase;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  std::function<void()> onComplete_;
  double elapsed_ = 0;  // seconds on its clock since it was made
  bool started_ = false;
  bool done_ = false;
};

}  // namespace lh
