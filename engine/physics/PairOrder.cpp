#include "engine/physics/PairOrder.h"

#include <algorithm>
#include <array>

namespace lh {

void PairOrder::Sort(std::vector<ProxyPair>& pairs, std::vector<ProxyPair>& scratch) {
  if (pairs.size() < 64) {
    std::sort(pairs.begin(), pairs.end(), [](const ProxyPair& x, const ProxyPair& y) { return x.key < y.key; });
    return;
  }
  scratch.resize(pairs.size());
  // Least significant byte first; a byte that is the same in every key needs no pass.
  for (int shift = 0; shift < 64; shift += 8) {
    std::array<std::size_t, 256> counts{};
    for (const ProxyPair& p : pairs) ++counts[(p.key >> shift) & 0xFF];
    if (std::find(counts.begin(), counts.end(), pairs.size()) != counts.end()) continue;
    std::size_t start = 0;
    for (std::size_t& c : counts) {
      const std::size_t n = c;
      c = start;
      start += n;
    }
    for (const ProxyPair& p : pairs) scratch[counts[(p.key >> shift) & 0xFF]++] = p;
    pairs.swap(scratch);
  }
}

}  // namespace lh
