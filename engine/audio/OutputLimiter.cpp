/*
 * Works frame by frame with one gain shared by all channels, so a loud left sample turns the right
 * one down equally and the stereo balance stays.
 */
#include "engine/audio/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
constexpr float kFullScale = 32767.0f;
}  // namespace

OutputLimiter::OutputLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void OutputLimiter::Process(std::int16_t* samples, std::size_t count) {
  const float ceiling = kCeiling * kFullScale;
  // A partial frame at the end is left untouched.
  for (std::size_t frame = 0; frame + static_cast<std::size_t>(channels_) <= count; frame += channels_) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(static_cast<float>(samples[frame + c])));
    peak *= kMakeupGain;
    gain_ += (1.0f - gain_) * release_;
    // The ceiling is about 29163: a sample of 20000 peaks at 40000 after make-up, so the gain
    // drops to about 0.73.
    if (peak * gain_ > ceiling) gain_ = ceiling / peak;
    const float scale = kMakeupGain * gain_;
    for (int c = 0; c < channels_; ++c) {
      const float out = std::clamp(static_cast<float>(samples[frame + c]) * scale, -ceiling, ceiling);
      samples[frame + c] = static_cast<std::int16_t>(std::lround(out));
    }
  }
}

}  // namespace lh
