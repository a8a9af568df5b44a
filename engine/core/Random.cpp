/*
 * Turns raw 32-bit draws into integers, floats and points; the draws advance one engine, so the
 * order of calls decides what a seed gives.
 */
#include "engine/core/Random.h"

namespace lh {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, as a span can exceed int. Range(0, 6) with a draw of 2^31 gives 3.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the bias below 2^-32 per draw, far below anything a player could notice.
  const std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Value() { return static_cast<float>(Next() / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::InsideUnitCircle() {
  // Retries until the point fits, so the number of draws varies.
  while (true) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.Dot(p) <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitSphereXY() {
  while (true) {
    const float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    if (x * x + y * y + z * z <= 1.0f) return {x, y};
  }
}

}  // namespace lh
