#pragma once
// The last stage of the mix, run on every buffer the mixer hands to the device. The groups are
// mixed with headroom (AudioSystem::kEffectsGain, kMusicGain), so that many effects on top of the
// music do not overflow while they are summed; this stage gives the level back with a make-up gain
// and holds every sample below a ceiling under full scale with a peak limiter: the gain drops at
// once for a sample that would pass the ceiling and comes back over the release time.

#include <cstddef>
#include <cstdint>

namespace lh {

class OutputLimiter {
 public:
  /// Gain given back after the groups' headroom.
  static constexpr float kMakeupGain = 2.0f;
  /// The highest level let through, of full scale (about −1 dBFS).
  static constexpr float kCeiling = 0.89f;
  /// Seconds the gain takes to come back most of the way (to 1 − 1/e) after a peak.
  static constexpr float kReleaseSeconds = 0.2f;

  /// `sampleRate` frames per second, `channels` interleaved samples per frame.
  OutputLimiter(int sampleRate, int channels);

  /// Limits interleaved signed 16-bit samples in place.
  void Process(std::int16_t* samples, std::size_t count);

  /// The gain now (1 when nothing is limited).
  float Gain() const { return gain_; }

 private:
  int channels_;
  float release_;  ///< share of the way back to 1 the gain goes per frame
  float gain_ = 1;
};

}  // namespace lh
