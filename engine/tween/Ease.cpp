/*
 * Maps a progress of 0 to 1 onto an easing curve. EaseValue clamps the input, returns the two ends
 * as they are and picks the formula. Many Out curves are their In curve turned half round, 1 -
 * in(1 - t), and most InOut curves are joined from two half-size In curves by InOut. Back and
 * Elastic curves leave the range 0 to 1 on the way, so callers must accept such values.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;          // overshoot of the Back curves (about 10 %)
// InOut halves the curve and its dip with it; the larger factor dips about 20 % before halving,
// which leaves about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness that meet at height 1. As n is d squared, the first reaches
// 1 at t = 1/d; the later ones bottom out at 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Squaring as `in` gives 0.5² / 2 = 0.125 at t = 0.25 and 1 - 0.125 = 0.875 at t = 0.75; both
// halves meet at 0.5.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Without this InExpo would start at 2^-10, about 0.001, and rounding could leave other curves
  // just short of their ends.
  if (t == 0 || t == 1) return t;  // exact ends for every curve
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return Power(t, 2);
    case Ease::OutQuad: return 1 - Power(1 - t, 2);
    case Ease::InOutQuad: return InOut(t, [](float x) { return Power(x, 2); });
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return 1 - Power(1 - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart: return Power(t, 4);
    case Ease::OutQuart: return 1 - Power(1 - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint: return Power(t, 5);
    case Ease::OutQuint: return 1 - Power(1 - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return Power(x, 5); });
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - Power(t - 1, 2));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    // Falls below 0 first, to about -0.1 near t = 0.42, before it climbs to 1.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
      // The shift of 10.75 puts the sine at -1 when t = 1, so the swing ends on its peak, at 1.
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic:
      return InOut(t, [](float x) { return -std::pow(2.0f, 10 * x - 10) * std::sin((10 * x - 10.75f) * (2 * kPi / 3)); });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value outside the listed curves, which then runs linear.
  return t;
}

}  // namespace lh
