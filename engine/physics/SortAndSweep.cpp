#include "engine/physics/SortAndSweep.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace lh {
namespace {
bool LeftOf(const Proxy& a, const Proxy& b) { return a.minX < b.minX; }
/// Up to this many new proxies are sorted by insertion, more by a merge sort.
constexpr std::size_t kInsertionSortedNew = 32;

/// Stable; close to one pass over proxies that are nearly in order. True when any proxy moved.
bool InsertionSort(Proxy* proxies, std::size_t count) {
  bool moved = false;
  for (std::size_t i = 1; i < count; ++i) {
    if (!LeftOf(proxies[i], proxies[i - 1])) continue;
    moved = true;
    const Proxy moving = proxies[i];
    std::size_t j = i;
    while (j > 0 && LeftOf(moving, proxies[j - 1])) {
      proxies[j] = proxies[j - 1];
      --j;
    }
    proxies[j] = moving;
  }
  return moved;
}
}  // namespace

bool SortAndSweep::Sort(std::vector<Proxy>& proxies, std::size_t sortedPrefix) {
  std::vector<Proxy> scratch;
  return Sort(proxies, sortedPrefix, scratch);
}

bool SortAndSweep::Sort(std::vector<Proxy>& proxies, std::size_t sortedPrefix, std::vector<Proxy>& scratch) {
  sortedPrefix = std::min(sortedPrefix, proxies.size());
  const bool moved = InsertionSort(proxies.data(), sortedPrefix);
  if (sortedPrefix == proxies.size()) return moved;
  // The new ones, sorted apart (stable: equal left edges keep the order they joined in)...
  scratch.assign(proxies.begin() + static_cast<std::ptrdiff_t>(sortedPrefix), proxies.end());
  if (scratch.size() <= kInsertionSortedNew) {
    InsertionSort(scratch.data(), scratch.size());
  } else {
    std::stable_sort(scratch.begin(), scratch.end(), LeftOf);
  }
  // ...then merged in from the back, in place: only the proxies right of the leftmost new one move,
  // and an old one stays before a new one with the same left edge.
  std::size_t old = sortedPrefix;
  std::size_t fresh = scratch.size();
  std::size_t write = proxies.size();
  while (fresh > 0) {
    if (old > 0 && LeftOf(scratch[fresh - 1], proxies[old - 1])) {
      proxies[--write] = proxies[--old];
    } else {
      proxies[--write] = scratch[--fresh];
    }
  }
  return true;
}

void SortAndSweep::FindPairs(const std::vector<Proxy>& proxies, const CollisionMatrix& matrix,
                             std::vector<ProxyPair>& out, OpenLists& open) {
  out.clear();
  // One list per layer of the proxies whose x extent still reaches the sweep line. A proxy is only
  // compared with the lists of the layers it collides with, so a crowd whose own layer is switched
  // off against itself (enemies in their lanes) is never compared within itself.
  for (auto& list : open) list.clear();
  std::uint32_t usedLayers = 0;
  const std::size_t count = proxies.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Proxy& a = proxies[i];
    if (!a.active) continue;
    std::uint32_t layers = matrix.Row(a.layer) & usedLayers;
    while (layers) {
      const int layer = std::countr_zero(layers);
      layers &= layers - 1;
      auto& list = open[layer];
      std::size_t kept = 0;
      for (const std::uint32_t j : list) {
        const Proxy& b = proxies[j];
        if (b.maxX < a.minX) continue;  // ended left of the sweep line: it can touch nothing further
        list[kept++] = j;
        // One branch for the whole test: in lanes most candidates fail on y, unpredictably.
        const bool touch = (a.entity != b.entity) & (b.maxY >= a.minY) & (b.minY <= a.maxY);
        if (touch) out.push_back({PairKey(b.id, a.id), j, static_cast<std::uint32_t>(i)});
      }
      list.resize(kept);
      if (kept == 0) usedLayers &= ~(1u << layer);
    }
    open[a.layer].push_back(static_cast<std::uint32_t>(i));
    usedLayers |= 1u << a.layer;
  }
}

}  // namespace lh
