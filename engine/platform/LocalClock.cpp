/*
 * Turns time points into local-time text and back. Formatting reads the calendar fields through
 * LocalFields. Parsing goes in stages, each relying on the one before: the pattern check proves
 * where the digits are, Number reads them without checks, IsValid bounds the fields, and
 * ToTimePoint asks the C library for the moment and converts it back to see that it still names
 * the same fields.
 */
#include "engine/platform/LocalClock.h"

#include <cassert>
#include <cstdio>
#include <ctime>

namespace lh {
namespace {

using Clock = std::chrono::system_clock;

constexpr std::string_view kDatePattern = "dddd-dd-dd";
constexpr std::string_view kDateTimePattern = "dddd-dd-dd dd:dd:dd";

// Seconds since the epoch that a time point can hold; stamps outside are refused.
constexpr std::int64_t kFirstSecond =
    std::chrono::ceil<std::chrono::seconds>(Clock::time_point::min().time_since_epoch()).count();
// Rounding inward keeps the conversion from seconds to the clock's own unit from overflowing. With
// 64-bit nanoseconds the range ends in 2262, so "9999-12-31" fits the pattern yet gives no time.
constexpr std::int64_t kLastSecond =
    std::chrono::floor<std::chrono::seconds>(Clock::time_point::max().time_since_epoch()).count();

struct Fields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

std::tm LocalFields(LocalClock::TimePoint time) {
  // Floor, not truncation: half a second before the epoch belongs to second -1, not 0.
  const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
  std::tm local{};
  [[maybe_unused]] const std::tm* converted = localtime_r(&seconds, &local);
  assert(converted && "every time point the clock can hold has a local calendar date");
  return local;
}

/// `pattern` has 'd' where a digit goes and the separator itself elsewhere.
bool MatchesPattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

int Number(std::string_view text, std::size_t at, std::size_t length) {
  int value = 0;
  for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table; IsValid tests it first.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Fields come from digits and are never negative, so the time of day needs upper bounds only;
// second 60 is refused.
bool IsValid(const Fields& f) {
  return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= DaysInMonth(f.year, f.month) &&
         f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

// tm counts years from 1900 and months from 0: 2024-03-15 is 124, 2, 15.
bool SameDate(const std::tm& local, const Fields& f) {
  return local.tm_year == f.year - 1900 && local.tm_mon == f.month - 1 && local.tm_mday == f.day;
}

bool SameTimeOfDay(const std::tm& local, const Fields& f) {
  return local.tm_hour == f.hour && local.tm_min == f.minute && local.tm_sec == f.second;
}

/// The local moment of `f`; mktime moves a wall-clock time the clocks skip past the gap.
std::optional<LocalClock::TimePoint> ToTimePoint(const Fields& f, bool wholeDay) {
  std::tm wanted{};
  wanted.tm_year = f.year - 1900;
  wanted.tm_mon = f.month - 1;
  wanted.tm_mday = f.day;
  wanted.tm_hour = f.hour;
  wanted.tm_min = f.minute;
  wanted.tm_sec = f.second;
  // -1 lets mktime find out whether summer time applies; 0 would take a summer stamp as standard
  // time and land an hour off.
  wanted.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&wanted);
  if (seconds < kFirstSecond || seconds > kLastSecond) return std::nullopt;
  const LocalClock::TimePoint time{std::chrono::seconds(seconds)};

  // Judged by converting back, since mktime's -1 is also a real moment.
  const std::tm local = LocalFields(time);
  if (!SameDate(local, f)) return std::nullopt;
  // A stamp in a skipped hour, such as 02:30, comes back as another time and is refused; a whole
  // day accepts that, since its midnight may be skipped.
  if (!wholeDay && !SameTimeOfDay(local, f)) return std::nullopt;
  return time;
}

}  // namespace

std::string FormatDateTime(LocalClock::TimePoint time) {
  const std::tm local = LocalFields(time);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string FormatDate(LocalClock::TimePoint time) {
  const std::tm local = LocalFields(time);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::optional<LocalClock::TimePoint> ParseDateTime(std::string_view text) {
  if (!MatchesPattern(text, kDateTimePattern)) return std::nullopt;
  const Fields fields{Number(text, 0, 4),  Number(text, 5, 2),  Number(text, 8, 2),
                      Number(text, 11, 2), Number(text, 14, 2), Number(text, 17, 2)};
  if (!IsValid(fields)) return std::nullopt;
  return ToTimePoint(fields, false);
}

std::optional<LocalClock::TimePoint> ParseDate(std::string_view text) {
  if (!MatchesPattern(text, kDatePattern)) return std::nullopt;
  // The time of day keeps its defaults, so midnight is asked for.
  const Fields fields{Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2)};
  if (!IsValid(fields)) return std::nullopt;
  return ToTimePoint(fields, true);
}

}  // namespace lh
