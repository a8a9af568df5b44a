#pragma once
// The plain pair search over every pair of proxies, in any order. The physics world can run on it
// instead of the sweep; tests check the sweep against it and the benchmark measures both.

#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Proxy.h"

namespace lh {

class AllPairs {
 public:
  /// Replaces `out` with every touching pair (see ProxiesTouch), the lower index first.
  static void FindPairs(const std::vector<Proxy>& proxies, const CollisionMatrix& matrix,
                        std::vector<ProxyPair>& out);
};

}  // namespace lh
