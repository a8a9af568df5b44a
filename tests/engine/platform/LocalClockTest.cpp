// Local time stamps: exact parsing, formatting back to the same text, and the two clocks.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "engine/platform/LocalClock.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

/// Runs a test in the given time zone and puts the previous one back afterwards.
class TimeZone {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer hold once the variable changes. tzset then makes the C library take up the new zone.
  explicit TimeZone(const char* zone) {
    if (const char* current = getenv("TZ")) saved_ = current;
    setenv("TZ", zone, 1);
    tzset();
  }
  // An unset TZ and an empty one are put back differently, so saved_ is an optional rather than a
  // plain string. Without the second tzset the C library could go on using the test's zone in
  // later tests.
  ~TimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// Central European time without relying on installed zone files: summer time from the last
// Sunday of March 02:00 to the last Sunday of October 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// A zone whose clocks skip midnight: summer time starts on the first Sunday of November at 00:00.
constexpr const char* kMidnightJump = "<-03>3<-02>,M11.1.0/0,M2.3.0/0";

// Builds an instant straight from UTC calendar fields, without consulting TZ, so expected values
// do not depend on the parser being tested. The fields are not checked, so callers must pass a
// real date.
system_clock::time_point Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

class StampTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Being a member, the zone is in force before the test body starts and is put back when the
  // fixture is destroyed, even if an assertion ends the body early.
  TimeZone zone_{kBerlin};
};

class GoodDateTimeTest : public StampTest {};

// The same text coming back does not prove the instant is right, since an offset wrong in both
// directions would cancel out. ParseReadsLocalTime checks the instants themselves.
TEST_P(GoodDateTimeTest, ParsesAndFormatsBackToTheSameText) {
  const auto time = ParseDateTime(GetParam());
  ASSERT_TRUE(time) << GetParam();
  EXPECT_EQ(FormatDateTime(*time), GetParam());
  EXPECT_EQ(FormatDate(*time), GetParam().substr(0, 10));
}

// In this zone 1970-01-01 00:59:59 is 23:59:59 UTC the day before, which is -1 seconds from the
// epoch, the value mktime also returns for an error. The year 2000 is a leap year because it
// divides by 400. For the hour that happens twice, either instant formats back to the same text,
// so the test does not fix which one is chosen.
INSTANTIATE_TEST_SUITE_P(Stamps, GoodDateTimeTest,
                         ::testing::Values("2026-01-05 10:00:00", "2026-12-31 23:59:59", "2026-01-01 00:00:00",
                                           "2024-02-29 12:30:45", "2000-02-29 00:00:00", "1999-12-31 23:59:59",
                                           "1970-01-01 00:59:59", "1969-12-31 12:00:00", "2026-07-15 08:05:09",
                                           "2026-10-25 02:30:00" /* the hour that happens twice */,
                                           "2200-06-30 18:00:00"));

class BadDateTimeTest : public StampTest {};

TEST_P(BadDateTimeTest, IsRejectedWhole) { EXPECT_EQ(ParseDateTime(GetParam()), std::nullopt) << GetParam(); }

// The two strings with a NUL need their explicit lengths. The first has the right length of 19 but
// a NUL for its last digit; the second is a good stamp plus a NUL, and read as a C string it would
// end early and look valid. Out-of-range fields such as 24:00:00 or February 30 must be refused,
// where mktime would carry them over into the next day or month.
INSTANTIATE_TEST_SUITE_P(
    Stamps, BadDateTimeTest,
    ::testing::Values("", "2026-1-05 10:00:00", "2026-01-5 10:00:00", "2026-01-05 1:00:00",
                      "2026-01-05 10:00:00 ", " 2026-01-05 10:00:00", "2026-01-05 10:00", "2026-01-05",
                      "2026-01-05T10:00:00", "2026/01/05 10:00:00", "2026-01-05 10-00-00", "2026-01-05  0:00:00",
                      "2026-02-30 10:00:00", "2025-02-29 10:00:00", "1900-02-29 10:00:00", "2026-04-31 10:00:00",
                      "2026-00-10 10:00:00", "2026-13-10 10:00:00", "2026-01-00 10:00:00", "2026-01-32 10:00:00",
                      "2026-01-05 24:00:00", "2026-01-05 10:60:00", "2026-01-05 10:00:60", "2026-01-05 1O:00:00",
                      "2026-01-05 10:00:0a", "+026-01-05 10:00:00", "-026-01-05 10:00:00", "2026-01-05 10:00:-1",
                      std::string("2026-01-05 10:00:0\0", 19), std::string("2026-01-05 10:00:00\0", 20),
                      "2026-03-29 02:30:00" /* skipped when summer time starts */,
                      "0001-01-01 00:00:00" /* before what the clock can hold */, "9999-12-31 23:59:59"));

class GoodDateTest : public StampTest {};

TEST_P(GoodDateTest, ParsesToLocalMidnightAndFormatsBack) {
  const auto day = ParseDate(GetParam());
  ASSERT_TRUE(day) << GetParam();
  EXPECT_EQ(FormatDate(*day), GetParam());
  EXPECT_EQ(FormatDateTime(*day), GetParam() + " 00:00:00");
}

// 2026-03-29 and 2026-10-25 are the days the Berlin clocks change. The change comes after
// midnight, so both still start at 00:00:00.
INSTANTIATE_TEST_SUITE_P(Dates, GoodDateTest,
                         ::testing::Values("2026-01-05", "2024-02-29", "2026-03-29", "2026-10-25", "2026-12-31"));

class BadDateTest : public StampTest {};

TEST_P(BadDateTest, IsRejectedWhole) { EXPECT_EQ(ParseDate(GetParam()), std::nullopt) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Dates, BadDateTest,
                         ::testing::Values("", "2026-1-05", "2026-01-05 ", "2026-01-05 00:00:00", "2026-02-29",
                                           "2026-06-31", "2026-13-01", "2026-00-01", "2026-01-00", "20260105",
                                           "2026_01_05", "abcd-ef-gh"));

TEST(LocalClockTest, ParseReadsLocalTime) {
  TimeZone zone(kBerlin);
  EXPECT_EQ(ParseDateTime("2026-01-05 10:00:00"), Utc(2026, 1, 5, 9));   // winter, UTC+1
  EXPECT_EQ(ParseDateTime("2026-07-05 10:00:00"), Utc(2026, 7, 5, 8));   // summer, UTC+2
  // Midnight at UTC+2 is 22:00 UTC on the day before, hence the 4th.
  EXPECT_EQ(ParseDate("2026-07-05"), Utc(2026, 7, 4, 22));
  EXPECT_EQ(ParseDateTime("2026-03-29 03:00:00"), Utc(2026, 3, 29, 1));  // right after the skip
}

// Formatting drops the fraction of a second, so the parsed time must equal the original rounded
// down. None of the instants falls in an hour that happens twice, where the text alone could not
// tell which one was meant.
TEST(LocalClockTest, TimePointsRoundTripToTheSecond) {
  for (const char* zone : {"UTC0", kBerlin, kMidnightJump}) {
    TimeZone local(zone);
    // The 1969 entry lies half a second before the epoch: rounding down gives -1 second, while
    // cutting towards zero would give 0. The 2038 entry is 2^31 seconds, the first value a signed
    // 32-bit counter cannot hold.
    for (const auto time : {Utc(2026, 1, 5, 10, 0, 0) + 999ms, Utc(2026, 7, 5, 23, 59, 59) + 1ns,
                            Utc(1969, 12, 31, 23, 59, 59) + 500ms, Utc(2038, 1, 19, 3, 14, 8)}) {
      const auto parsed = ParseDateTime(FormatDateTime(time));
      ASSERT_TRUE(parsed) << zone << " " << FormatDateTime(time);
      EXPECT_EQ(*parsed, std::chrono::floor<std::chrono::seconds>(time)) << zone << " " << FormatDateTime(time);
    }
  }
}

// A time inside the gap is refused, but the date itself is still good and yields 01:00:00, the
// first moment that exists. Stepping back one second lands on 23:59:59 of October 31, which proves
// nothing of the day was passed over.
TEST(LocalClockTest, ADayWithoutMidnightStartsAtItsFirstMoment) {
  TimeZone zone(kMidnightJump);
  // 2026-11-01 is the first Sunday of November: the clocks go from 23:59:59 to 01:00:00.
  EXPECT_EQ(ParseDateTime("2026-11-01 00:30:00"), std::nullopt);
  const auto day = ParseDate("2026-11-01");
  ASSERT_TRUE(day);
  EXPECT_EQ(FormatDateTime(*day), "2026-11-01 01:00:00");
  EXPECT_EQ(FormatDate(*day), "2026-11-01");
  EXPECT_EQ(FormatDateTime(*day - 1s), "2026-10-31 23:59:59");
}

// The clock is moved through the concrete type and read through the base reference. Negative steps
// are allowed, and 2027 is not a leap year, so one second after February 28 23:59:59 is March 1.
TEST(LocalClockTest, FixedClockMovesOnlyWhenTold) {
  TimeZone zone("UTC0");
  FixedLocalClock fixed(*ParseDateTime("2026-01-05 10:00:00"));
  const LocalClock& clock = fixed;
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-05 10:00:00");
  EXPECT_EQ(clock.Now(), clock.Now());
  fixed.Advance(12min + 30s);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-05 10:12:30");
  fixed.Advance(-24h);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-04 10:12:30");
  fixed.Set(*ParseDateTime("2027-02-28 23:59:59"));
  fixed.Advance(1s);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2027-03-01 00:00:00");
}

// A run's clock: its start plus the frames' unscaled seconds plus the jumps, which never carry it
// past what a clock can hold, however many a script makes.
TEST(LocalClockTest, FrameClockFollowsTheFramesAndJumps) {
  TimeZone zone("UTC0");
  Time frames;
  // The clock keeps following `frames` after construction, so `frames` is declared first and
  // outlives it.
  FrameLocalClock running(*ParseDateTime("2026-01-05 23:59:00"), frames);
  LocalClock& clock = running;
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-05 23:59:00");
  frames.SetTimeScale(0);  // a paused game: the clock goes on
  // Four frames of 0.25 add up to exactly one second, as 0.25 has an exact binary form. The time
  // scale of 0 must not hold this back.
  for (int i = 0; i < 4; ++i) frames.BeginFrame(0.25);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-05 23:59:01");
  EXPECT_TRUE(clock.Jump(2min));
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-06 00:01:01");
  EXPECT_TRUE(clock.Jump(-48h));
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-04 00:01:01");
  // 8766 hours are 365.25 days, so each jump is about 100 years and the ten together about 1000.
  // With a clock that counts nanoseconds in 64 bits, a single jump fits but the sum does not, and
  // the clock must stop at max instead of overflowing.
  for (int i = 0; i < 10; ++i) clock.Jump(100 * 8766h);
  EXPECT_EQ(clock.Now(), system_clock::time_point::max());
  // Some 2000 years back would pass the lower end too. The clock must stop before 1800 yet
  // strictly above min; a wrapped sum could land anywhere.
  for (int i = 0; i < 20; ++i) clock.Jump(-100 * 8766h);
  EXPECT_LT(clock.Now(), *ParseDateTime("1800-01-01 00:00:00"));
  EXPECT_GT(clock.Now(), system_clock::time_point::min()) << "held, not wrapped round";
  EXPECT_FALSE(SystemLocalClock().Jump(1h)) << "the machine's clock is not ours to move";
}

TEST(LocalClockTest, SystemClockReadsTheMachineTime) {
  const SystemLocalClock system;
  const LocalClock& clock = system;
  // The reading is bracketed by two direct ones, so no tolerance is needed. It relies on the
  // machine's clock not being set back in between.
  const auto before = system_clock::now();
  const auto now = clock.Now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, system_clock::now());
}

}  // namespace
}  // namespace lh
