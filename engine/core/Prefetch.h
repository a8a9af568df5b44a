#pragma once
// A hint that an object is about to be read. The frame passes walk lists of pointers to objects
// spread over the heap; with thousands of enemies those objects are not in the cache, and asking
// for the next few while working on the current one hides most of the wait.

#include <cstddef>

namespace lh {

/// How many entries ahead a pass asks for.
inline constexpr std::size_t kPrefetchAhead = 6;

inline void Prefetch(const void* object) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(object);
#else
  (void)object;
#endif
}

/// The first two cache lines of an object: wherever a 16-byte aligned object starts, they hold at
/// least its first 80 bytes.
inline void PrefetchTwoLines(const void* object) {
  Prefetch(object);
  Prefetch(static_cast<const char*>(object) + 64);
}

}  // namespace lh
