#pragma once
// What the pair search knows of a collider: its world box as of the current step, its layer,
// whether it takes part, and who it belongs to.

#include <cstdint>

#include "engine/physics/CollisionMatrix.h"

namespace lh {

class BoxCollider;
class Entity;

struct Proxy {
  float minX = 0;  ///< world units
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  std::uint32_t id = 0; ///< the collider's serial: unique for the run, names the pair across steps
  std::uint32_t ticket = 0;  ///< the collider's entry in the physics world's table of proxy places
  std::uint32_t slot = 0;    ///< its entity's slot in the physics world's book of placements
  std::uint8_t layer = 0;    ///< the entity's physics layer, 0..31
  bool active = false;  ///< enabled collider on an active, living entity
  const Entity* entity = nullptr;
  BoxCollider* collider = nullptr;  ///< null once the collider has left the world
};

/// Two proxies that touch: indices into the proxy array, and a key that names the pair across steps.
struct ProxyPair {
  std::uint64_t key = 0;
  std::uint32_t a = 0;
  std::uint32_t b = 0;
};

inline std::uint64_t PairKey(std::uint32_t idA, std::uint32_t idB) {
  return idA < idB ? (std::uint64_t{idA} << 32) | idB : (std::uint64_t{idB} << 32) | idA;
}

/// Boxes that share an edge or a corner count as touching.
inline bool BoxesOverlap(const Proxy& a, const Proxy& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

/// The rule both pair searches apply: two active proxies of different entities, on layers that
/// collide, whose boxes overlap.
inline bool ProxiesTouch(const Proxy& a, const Proxy& b, const CollisionMatrix& matrix) {
  return a.active && b.active && a.entity != b.entity && matrix.Collide(a.layer, b.layer) && BoxesOverlap(a, b);
}

}  // namespace lh
