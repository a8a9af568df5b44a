#include "progress/EnergyCatchUp.h"

#include <algorithm>
#include <limits>

namespace lh {
namespace {

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

EnergyCatchUp EnergyCatchUp::Compute(std::int64_t secondsAway, int storedRemaining, int minuteFillPerEnergy) {
  // A period of 0 minutes cannot come from the growth formula; one minute keeps the division sound.
  const std::int64_t period = std::max(minuteFillPerEnergy, 1);
  const std::int64_t minutes = secondsAway / 60;
  std::int64_t gained = 0;
  std::int64_t spare = 0;
  if (secondsAway >= 60) {
    gained = minutes / period;
    spare = (minutes % period) * 60;
  }
  // The stored countdown less the time not used up by whole energies. A clock set back raises it
  // by the seconds part of the difference, but a countdown is never longer than one period.
  const std::int64_t remaining = std::min(storedRemaining - (secondsAway - 60 * minutes) - spare, period * 60);
  return {ClampToInt(gained), ClampToInt(remaining)};
}

}  // namespace lh
