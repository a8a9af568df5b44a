#pragma once
// A hint that an object is about to be read. The frame passes walk lists of pointers to objects
// spread over the heap; with thousands of enemies those objects are not in the cache, and asking
// for the next few while working on the current one hides most of the wait.

#include <cstddef>

namespace lh {

/// How many entries ahead a pass asks for.
inline constexpr std::size_t kPrefetchAhead = 6;

// A function that only prefetches has no effect the compiler must keep: GCC marks it free of side
// effects and drops its calls before it would inline them, prefetch and all. The helpers here, and
// any helper built on them, are always inlined, so the prefetch lands in the pass's own loop.
#define LH_PREFETCH_HELPER [[gnu::always_inline]] inline

LH_PREFETCH_HELPER void Prefetch(const void* object) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(object);
#else
  (void)object;
#endif
}

/// The first two cache lines of an object: wherever a 16-byte aligned object starts, they hold at
/// least its first 80 bytes.
LH_PREFETCH_HELPER void PrefetchTwoLines(const void* object) {
  Prefetch(object);
  Prefetch(static_cast<const char*>(object) + 64);
}

}  // namespace lh
