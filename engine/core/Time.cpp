/*
 * Advances the frame's clocks: game time by the scaled seconds, real time by the unscaled ones.
 */
#include "engine/core/Time.h"

namespace lh {

void Time::BeginFrame(double unscaledSeconds) {
  unscaledDeltaTime_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * static_cast<double>(timeScale_) * static_cast<double>(speed_);
  gameTime_ += deltaTime_;
  realTime_ += unscaledSeconds;
  ++frameCount_;
}

}  // namespace lh
