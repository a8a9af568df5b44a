/*
 * Tests each unordered pair of proxies once with ProxiesTouch, so the work grows with the square
 * of their count.
 */
#include "engine/physics/AllPairs.h"

namespace lh {

void AllPairs::FindPairs(const std::vector<Proxy>& proxies, const CollisionMatrix& matrix,
                         std::vector<ProxyPair>& out) {
  out.clear();
  const std::size_t count = proxies.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (!ProxiesTouch(proxies[i], proxies[j], matrix)) continue;
      // The indices point into `proxies` and hold until it is reordered.
      out.push_back({PairKey(proxies[i].id, proxies[j].id), static_cast<std::uint32_t>(i),
                     static_cast<std::uint32_t>(j)});
    }
  }
}

}  // namespace lh
