/*
 * Switches contacts between two layers on or off, keeping both layers' rows in agreement.
 */
#include "engine/physics/CollisionMatrix.h"

#include <cassert>

namespace lh {

void CollisionMatrix::Set(int layerA, int layerB, bool collide) {
  assert(layerA >= 0 && layerA < kLayers && layerB >= 0 && layerB < kLayers);
  // The unsigned 1 keeps the shift well defined for layer 31.
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
  if (collide) {
    rows_[layerA] |= bitB;
    rows_[layerB] |= bitA;
  } else {
    rows_[layerA] &= ~bitB;
    rows_[layerB] &= ~bitA;
  }
}

}  // namespace lh
