#pragma once
// The seeded random source. The algorithms are fixed here (not left to the standard library's
// distributions) so that a seed gives the same game on every platform.

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace lh {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float Value();
  /// A point inside the circle of radius 1.
  Vec2 InsideUnitCircle();
  /// The x and y of a point inside the sphere of radius 1.
  Vec2 InsideUnitSphereXY();

 private:
  std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }
  std::mt19937 engine_;
};

}  // namespace lh
