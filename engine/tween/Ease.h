#pragma once
// Easing curves: how a tween's progress (0..1 of its duration) maps to the share of the way covered.
// Every curve gives 0 at 0 and 1 at 1; the Back and Elastic kinds overshoot in between.

namespace lh {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The curve a tween gets unless it sets one: a quadratic ease-out.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The share of the way covered at progress `t` (clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace lh
