#pragma once
// Frame time. Game time is scaled by the time scale and stands still at scale 0; real time is not.
// In headless and test runs every frame lasts exactly the fixed step, so runs repeat to the bit.

#include <cstdint>

namespace lh {

enum class Clock { Game, Real };

class Time {
 public:
  /// Scaled frame time in seconds; 0 while the time scale is 0.
  float DeltaTime() const { return static_cast<float>(deltaTime_); }
  /// Unscaled frame time in seconds.
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  /// Game seconds since start-up (sum of scaled frame times).
  double GameTime() const { return gameTime_; }
  /// Unscaled seconds since start-up: the sum of the frames' unscaled times (in a headless run or a
  /// replay the virtual clock's, every frame `--dt`), not the wall clock.
  double RealTimeSinceStartup() const { return realTime_; }
  double Now(Clock clock) const { return clock == Clock::Game ? gameTime_ : realTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Fast-forward on top of the time scale (the battle's x2): game time runs `Speed() × TimeScale()`
  /// times as fast as real time. Kept apart from the time scale, so that whatever pauses (scale 0)
  /// and resumes (scale 1) leaves it alone. Takes effect from the next frame.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed <= 0 ? 1 : speed; }
  /// Frames begun since start-up; the first frame is 1.
  std::int64_t FrameCount() const { return frameCount_; }

  /// Begins a frame that lasted `unscaledSeconds` of real time.
  void BeginFrame(double unscaledSeconds);

 private:
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  float timeScale_ = 1;
  float speed_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace lh
