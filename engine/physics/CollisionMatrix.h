#pragma once
// Which physics layers touch which: a symmetric 32 × 32 table, every pair on until told otherwise.
// Colliders on two layers that do not collide never report a contact (queries filter by their own
// layer mask instead).

#include <array>
#include <cstdint>

namespace lh {

class CollisionMatrix {
 public:
  static constexpr int kLayers = 32;

  CollisionMatrix() { rows_.fill(~0u); }

  /// Layer indices 0..31.
  bool Collide(int layerA, int layerB) const { return (rows_[layerA] >> layerB) & 1u; }
  /// Sets the pair both ways.
  void Set(int layerA, int layerB, bool collide);
  /// Bit mask of the layers that `layer` collides with.
  std::uint32_t Row(int layer) const { return rows_[layer]; }

 private:
  std::array<std::uint32_t, kLayers> rows_;
};

}  // namespace lh
