#pragma once
// The base of the widget tweens (AlphaTween, ColorTween, PositionTween, ScaleTween): components
// that carry one value of their entity from `from` to `to` over `duration` while they are enabled.
// Enabling one starts it from `from`; disabling it stops it where it is. Once (style 0) it ends at
// `to`, disables itself and runs `onFinished`; Loop (1) starts over at `from`; PingPong (2) runs
// back and forth. By default they run on real time, so screens animate while the game is paused.
//
// The running is done by the engine's tweens: the component drives a tween of its progress.
//
//   <ScaleTween from="1 1" to="1.3 1.3" duration="0.25" style="2"/>
//   AlphaTween::Begin(dialog, 0.4f, 1.0f);   // from the current alpha, once, on real time

#include <functional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace lh {

class WidgetTween : public Component {
 public:
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };

  /// Seconds for one run from `from` to `to`.
  float duration = 1;
  /// Seconds before it begins, on its clock.
  float delay = 0;
  Style style = Style::Once;
  /// Real time instead of game time.
  bool ignoreTimeScale = true;
  /// The easing curve, by its number in the engine's list (0 linear).
  Ease ease = Ease::Linear;
  /// Runs when a Once tween has arrived.
  std::function<void()> onFinished;

  static void Describe(ClassInfo<WidgetTween>& c);
  void OnEnable() override;
  void OnDisable() override;

  /// Starts again from `from` (enabling the component if it was not).
  void Restart();
  /// Puts the value at `from` (progress 0) without starting.
  void ResetToBeginning() { Sample(0); }
  /// Progress 0..1 of the current run (after easing, before the value is set).
  float Progress() const { return progress_; }
  bool IsRunning() const { return tween_ != 0; }

 protected:
  /// Sets the value for progress `t` (0 at `from`, 1 at `to`).
  virtual void Sample(float t) = 0;
  /// Takes the entity's current value as `from` (Begin uses it).
  virtual void FromCurrent() = 0;

  /// The component of type T on `entity`, added if missing, set to run once from the current value.
  template <class T>
  static T& Prepare(Entity& entity, float seconds);

 private:
  void StartTween();
  void StopTween();
  void SetProgress(float t);
  float progress_ = 0;
  TweenId tween_ = 0;
  /// Set while Prepare adds a component, whose first enabling must not start it with its defaults.
  static bool adding_;
};

}  // namespace lh

#include "engine/core/Entity.h"

namespace lh {
template <class T>
T& WidgetTween::Prepare(Entity& entity, float seconds) {
  T* tween = entity.GetComponent<T>();
  if (!tween) {
    adding_ = true;
    tween = &entity.AddComponent<T>();
    adding_ = false;
  }
  WidgetTween& base = *tween;
  base.StopTween();
  base.duration = seconds;
  base.delay = 0;
  base.style = Style::Once;
  base.ignoreTimeScale = true;
  base.onFinished = nullptr;
  base.FromCurrent();
  return *tween;
}
}  // namespace lh
