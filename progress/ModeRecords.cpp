/*
 * Reads and writes the endless and daily records straight through the preferences it was given,
 * checking stored values on reading and saving after each new record. The day arithmetic parses a
 * date to its midnight, moves it by hours and formats it again, which drops the time of day.
 */
#include "progress/ModeRecords.h"

#include <algorithm>
#include <chrono>

#include "data/StoredInt.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace lh {

int ModeRecords::EndlessBestWave() const {
  return ReadStoredInt(prefs_.Protected(), kEndlessBestWave, 0, kMaxStoredLevel);
}

bool ModeRecords::RecordEndlessWave(int reached) {
  if (reached <= EndlessBestWave()) return false;
  prefs_.Protected().SetInt(kEndlessBestWave, std::min(reached, kMaxStoredLevel));
  prefs_.Save();
  return true;
}

std::string ModeRecords::DailyLastWon() const {
  std::string date = prefs_.Protected().GetString(kDailyLastWon, "");
  if (!date.empty() && !ParseDate(date)) {
    Log::Warning(std::string("preferences: ") + kDailyLastWon + " is not a date; read as no day won");
    return {};
  }
  return date;
}

int ModeRecords::DailyStreak() const {
  // A streak counts up to the last date won, so without a readable date it is 0 whatever number is
  // stored.
  return DailyLastWon().empty() ? 0 : ReadStoredInt(prefs_.Protected(), kDailyStreak, 0, 1000000);
}

bool ModeRecords::RecordDailyWin(std::string_view date) {
  if (!ParseDate(date) || DailyWonOn(date)) return false;
  const std::string last = DailyLastWon();
  // With a streak of 4 up to Monday, a win on Tuesday gives 5 and one on Wednesday gives 1.
  const int streak = !last.empty() && last == DayBefore(date) ? DailyStreak() + 1 : 1;
  prefs_.Protected().SetString(kDailyLastWon, std::string(date));
  prefs_.Protected().SetInt(kDailyStreak, streak);
  prefs_.Save();
  return true;
}

std::string ModeRecords::DayBefore(std::string_view date) {
  const auto midnight = ParseDate(date);
  if (!midnight) return {};
  // Half a day back lands in the day before whatever the clocks do at midnight.
  return FormatDate(*midnight - std::chrono::hours(12));
}

long long ModeRecords::SecondsToNextDay(LocalClock::TimePoint now) {
  const auto today = ParseDate(FormatDate(now));
  if (!today) return 1;
  // 36 hours after midnight is around noon of the next day, so a day of 23 or 25 hours still gives
  // the right date.
  const auto tomorrow = ParseDate(FormatDate(*today + std::chrono::hours(36)));
  if (!tomorrow) return 1;
  return std::max<long long>(1, std::chrono::duration_cast<std::chrono::seconds>(*tomorrow - now).count());
}

}  // namespace lh
