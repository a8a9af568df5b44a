#include "engine/physics/SortAndSweep.h"

#include <algorithm>

namespace lh {
namespace {
bool LeftOf(const Proxy& a, const Proxy& b) { return a.minX < b.minX; }
}  // namespace

void SortAndSweep::Sort(std::vector<Proxy>& proxies, std::size_t sortedPrefix) {
  sortedPrefix = std::min(sortedPrefix, proxies.size());
  for (std::size_t i = 1; i < sortedPrefix; ++i) {
    if (!LeftOf(proxies[i], proxies[i - 1])) continue;
    const Proxy moving = proxies[i];
    std::size_t j = i;
    while (j > 0 && LeftOf(moving, proxies[j - 1])) {
      proxies[j] = proxies[j - 1];
      --j;
    }
    proxies[j] = moving;
  }
  if (sortedPrefix < proxies.size()) {
    const auto middle = proxies.begin() + static_cast<std::ptrdiff_t>(sortedPrefix);
    std::stable_sort(middle, proxies.end(), LeftOf);
    std::inplace_merge(proxies.begin(), middle, proxies.end(), LeftOf);
  }
}

void SortAndSweep::FindPairs(const std::vector<Proxy>& proxies, const CollisionMatrix& matrix,
                             std::vector<ProxyPair>& out) {
  out.clear();
  const std::size_t count = proxies.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Proxy& a = proxies[i];
    if (!a.active) continue;
    const std::uint32_t row = matrix.Row(a.layer);
    for (std::size_t j = i + 1; j < count; ++j) {
      const Proxy& b = proxies[j];
      if (b.minX > a.maxX) break;  // every later proxy starts further right
      // One branch for the whole test: in lanes most candidates fail on y, unpredictably.
      const bool touch = b.active & ((row >> b.layer) & 1u) & (a.entity != b.entity) & (b.maxY >= a.minY) &
                         (b.minY <= a.maxY);
      if (!touch) continue;
      out.push_back({PairKey(a.id, b.id), static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)});
    }
  }
}

}  // namespace lh
