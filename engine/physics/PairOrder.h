#pragma once
// Puts the pairs of a step in order of their keys, so that the pairs that began are found by one
// merge with the keys of the last step. A radix sort: the keys are two serials, and a step with
// thousands of contacts sorts them in a few linear passes instead of n log n comparisons.

#include <vector>

#include "engine/physics/Proxy.h"

namespace lh {

class PairOrder {
 public:
  /// Sorts `pairs` by key; `scratch` is working space kept between calls.
  static void Sort(std::vector<ProxyPair>& pairs, std::vector<ProxyPair>& scratch);
};

}  // namespace lh
