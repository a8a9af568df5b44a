#pragma once
// Leaves allocations made by system libraries out of the leak check of sanitizer builds.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LH_TEST_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LH_TEST_LEAK_CHECK 1
#endif

#ifdef LH_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace lh::test {

/// While one lives, the leak check looks away: what is allocated then is never reported as leaked.
/// For tests with a real window, whose display and GL drivers keep allocations of their own after
/// the system unloads them; the same game code runs under the leak check in the headless tests.
class IgnoredLeaks {
 public:
#ifdef LH_TEST_LEAK_CHECK
  IgnoredLeaks() { __lsan_disable(); }
  ~IgnoredLeaks() { __lsan_enable(); }
#else
  IgnoredLeaks() = default;
#endif
  IgnoredLeaks(const IgnoredLeaks&) = delete;
  IgnoredLeaks& operator=(const IgnoredLeaks&) = delete;
};

}  // namespace lh::test
