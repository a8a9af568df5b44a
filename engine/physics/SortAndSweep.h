#pragma once
// The pair search: proxies kept in order of their left edge, so that each proxy is only compared
// with the ones whose left edge lies inside its own x extent. Lanes are horizontal and most things
// move a little per step, so the order from the last step is nearly right and insertion sort
// restores it in close to linear time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Proxy.h"

namespace lh {

class SortAndSweep {
 public:
  /// Puts `proxies` in order of `minX`. The first `sortedPrefix` were in order at the last sort and
  /// have moved since (insertion sort); the ones after them are new (sorted apart, then merged in).
  /// Proxies with the same left edge keep their order, the new ones after the old ones. True when
  /// the order may have changed (a proxy moved, or new ones were merged in).
  static bool Sort(std::vector<Proxy>& proxies, std::size_t sortedPrefix);
  /// The same, with working space kept by the caller: a step sorts thousands of proxies in.
  static bool Sort(std::vector<Proxy>& proxies, std::size_t sortedPrefix, std::vector<Proxy>& scratch);
  /// Per layer, the proxies whose x extent still reaches the sweep line.
  using OpenLists = std::array<std::vector<std::uint32_t>, CollisionMatrix::kLayers>;
  /// Replaces `out` with every touching pair (see ProxiesTouch); `proxies` must be in order of minX.
  /// Each pair appears once, the proxy with the smaller left edge first. `open` is working space
  /// kept by the caller: a step searches every frame.
  static void FindPairs(const std::vector<Proxy>& proxies, const CollisionMatrix& matrix,
                        std::vector<ProxyPair>& out, OpenLists& open);
};

}  // namespace lh
