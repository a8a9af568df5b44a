#pragma once
// The local wall clock and the game's stored time stamps.
//
// Stamps are local time as text: "yyyy-MM-dd HH:mm:ss" (four-digit year, two-digit month, day,
// 24-hour hour, minute, second) and dates "yyyy-MM-dd". Parsing is exact: a text that does not
// match the pattern character for character, or names a moment the local calendar does not have
// (30 February, or a wall-clock time skipped when the clocks go forward), gives no time at all,
// never a half-read one. Every parsed stamp formats back to the very same text.
//
// The clock classes share this header as they are a few lines each.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace lh {

/// Where the game asks for the current local time, so tests and headless runs can fix it.
class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~LocalClock() = default;
  virtual TimePoint Now() const = 0;
  /// Moves the clock by `step` (negative: set back), as time away or the player changing the
  /// device's clock would. False when this clock cannot be moved (the machine's own).
  virtual bool Jump(std::chrono::system_clock::duration step) {
    (void)step;
    return false;
  }
};

/// The machine's clock.
class SystemLocalClock final : public LocalClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

/// A clock that moves only when told to.
class FixedLocalClock final : public LocalClock {
 public:
  explicit FixedLocalClock(TimePoint now) : now_(now) {}
  TimePoint Now() const override { return now_; }
  void Set(TimePoint now) { now_ = now; }
  /// `step` may be negative, as when the player sets the clock back.
  void Advance(std::chrono::system_clock::duration step) { now_ += step; }
  bool Jump(std::chrono::system_clock::duration step) override {
    Advance(step);
    return true;
  }

 private:
  TimePoint now_;
};

/// `time` moved by `step`, held to the moments a time point can hold.
inline LocalClock::TimePoint MovedBy(LocalClock::TimePoint time, std::chrono::system_clock::duration step) {
  using Point = LocalClock::TimePoint;
  Point::rep sum = 0;
  if (__builtin_add_overflow(time.time_since_epoch().count(), step.count(), &sum))
    return step.count() > 0 ? Point::max() : Point::min();
  return Point(Point::duration(sum));
}

/// The clock of a run that chose its start time: from `start` it runs on the frame clock's
/// unscaled seconds, so a headless run reads the same times whatever the machine's clock says.
class FrameLocalClock final : public LocalClock {
 public:
  FrameLocalClock(TimePoint start, const Time& time) : start_(start), time_(time) {}
  TimePoint Now() const override {
    const auto run = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(time_.RealTimeSinceStartup()));
    return MovedBy(MovedBy(start_, jumped_), run);
  }
  bool Jump(std::chrono::system_clock::duration step) override {
    // Jumps add up in seconds past any date a stamp can name, never past what the clock holds.
    const TimePoint moved = MovedBy(TimePoint{} + jumped_, step);
    jumped_ = moved.time_since_epoch();
    return true;
  }

 private:
  TimePoint start_;
  const Time& time_;
  std::chrono::system_clock::duration jumped_{0};
};

/// "yyyy-MM-dd HH:mm:ss" in local time; parts of a second are dropped.
std::string FormatDateTime(LocalClock::TimePoint time);
/// "yyyy-MM-dd" in local time.
std::string FormatDate(LocalClock::TimePoint time);
/// The local moment the stamp names, or nothing when the text is not exactly such a stamp.
std::optional<LocalClock::TimePoint> ParseDateTime(std::string_view text);
/// The start of that local day (midnight, or the first moment after it when the clocks skip
/// midnight), or nothing when the text is not exactly such a date.
std::optional<LocalClock::TimePoint> ParseDate(std::string_view text);

}  // namespace lh
