#pragma once
// Whole numbers from growth formulas. Prices and rewards grow by compound percentages, so over many
// levels or upgrades a float can pass the int range; these helpers hold the result at the edge of
// the range instead of wrapping round to a negative number.

#include <cmath>
#include <limits>

namespace lh {

/// `value` truncated toward zero, held to the int range; NaN gives 0.
inline int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exactly representable as a float; every float below it truncates into the range.
  constexpr float kLimit = 2147483648.0f;
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

/// a + b held to the int range.
inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// a * b held to the int range.
inline int SaturatingMultiply(int a, int b) {
  int product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

}  // namespace lh
