#pragma once
// The energy earned while the game was away: whole periods of `minuteFillPerEnergy` minutes grant
// one energy each, and what is left of the time shortens the running countdown.

#include <cstdint>

namespace lh {

struct EnergyCatchUp {
  int gained = 0;     ///< energies earned while away (before the cap)
  int remaining = 0;  ///< seconds until the next energy, at most one period; may be 0 or less, then
                      ///< the next tick grants

  /// `secondsAway` is the wall-clock time since the stored stamp, truncated to whole seconds
  /// (negative when the clock was set back); `storedRemaining` the countdown stored with the stamp.
  static EnergyCatchUp Compute(std::int64_t secondsAway, int storedRemaining, int minuteFillPerEnergy);
};

}  // namespace lh
