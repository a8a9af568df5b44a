#pragma once
// What the daily and endless modes keep between runs, in the protected preferences beside the stars
// and gems: "EndlessBestWave" (int, the highest endless wave reached), "DailyLastWon" (the date
// "YYYY-MM-DD" of the last daily challenge won) and "DailyStreak" (int, days won in a row up to that
// date). A challenge pays its gems once a day: the day's first win records the date, a later win
// on the same date finds it and pays nothing.

#include <string>
#include <string_view>

#include "engine/platform/LocalClock.h"

namespace lh {

class Preferences;

class ModeRecords {
 public:
  static constexpr const char* kEndlessBestWave = "EndlessBestWave";
  static constexpr const char* kDailyLastWon = "DailyLastWon";
  static constexpr const char* kDailyStreak = "DailyStreak";

  explicit ModeRecords(Preferences& prefs) : prefs_(prefs) {}

  int EndlessBestWave() const;
  /// Raises the best wave to `reached` and saves; true when it was raised.
  bool RecordEndlessWave(int reached);

  /// The last date won, empty before the first win (or when the stored text is no date).
  std::string DailyLastWon() const;
  int DailyStreak() const;
  bool DailyWonOn(std::string_view date) const { return !date.empty() && DailyLastWon() == date; }
  /// The first win on `date`: records the date, continues the streak when the day before was won
  /// (else starts it at 1) and saves; true. False, with nothing changed, when `date` was won already.
  bool RecordDailyWin(std::string_view date);

  /// The date before `date` ("YYYY-MM-DD"), empty when `date` is no date.
  static std::string DayBefore(std::string_view date);
  /// Whole seconds from `now` to the next local midnight (the next day's challenge), at least 1.
  static long long SecondsToNextDay(LocalClock::TimePoint now);

 private:
  Preferences& prefs_;
};

}  // namespace lh
