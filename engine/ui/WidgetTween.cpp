/*
 * Drives a progress value with one engine tween, and each step hands it to the subclass's Sample.
 * Enabling starts a run and disabling kills it; `tween_` is 0 when none is running.
 */
#include "engine/ui/WidgetTween.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace lh {

void WidgetTween::Describe(ClassInfo<WidgetTween>& c) {
  c.Field("duration", &WidgetTween::duration);
  c.Field("delay", &WidgetTween::delay);
  c.Field("style", &WidgetTween::style);
  c.Field("ignoreTimeScale", &WidgetTween::ignoreTimeScale);
  c.Field("ease", &WidgetTween::ease);
}

bool WidgetTween::adding_ = false;

void WidgetTween::OnEnable() {
  if (!adding_) StartTween();
}

void WidgetTween::OnDisable() { StopTween(); }

void WidgetTween::Restart() {
  if (!Enabled()) {
    SetEnabled(true);  // OnEnable starts it, now or when the entity is shown
    return;
  }
  StartTween();
}

void WidgetTween::SetProgress(float t) {
  progress_ = t;
  Sample(t);
}

void WidgetTween::StartTween() {
  StopTween();
  // Shows the starting value at once, even during a delay or on an inactive entity.
  SetProgress(0);
  if (!GetEntity().ActiveInHierarchy()) return;
  // The callbacks hold a handle, not `this`, since the component may be gone when they run.
  Handle<WidgetTween> self(this);
  Tween& t = Tween::To(
      GetEntity(), [self] { return self ? self->progress_ : 1.0f; },
      [self](float v) {
        if (WidgetTween* me = self.Get()) me->SetProgress(v);
      },
      1.0f, duration);
  t.SetEase(ease).SetUpdate(ignoreTimeScale).SetDelay(delay);
  if (style == Style::Loop) t.SetLoops(Tween::kForever, LoopType::Restart);
  if (style == Style::PingPong) t.SetLoops(Tween::kForever, LoopType::Yoyo);
  t.OnComplete([self] {
    WidgetTween* me = self.Get();
    if (!me) return;
    // Cleared first, because disabling calls StopTween, which would otherwise kill the tween that
    // is just completing.
    me->tween_ = 0;
    me->SetEnabled(false);
    if (me->onFinished) {
      // Runs a copy: the callback may call Prepare on this component, which clears `onFinished`.
      auto finished = me->onFinished;
      finished();
    }
  });
  tween_ = t.Id();
}

void WidgetTween::StopTween() {
  if (tween_ == 0) return;
  const TweenId id = tween_;
  tween_ = 0;
  if (auto* system = GetWorld().GetSystem<TweenSystem>()) system->Kill(id);
}

}  // namespace lh
