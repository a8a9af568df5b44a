/*
 * Keeps two offers, the timed free reward and the daily share reward, as texts in the plain
 * preferences. GetReward draws a pair, scales it by the last level and stores it; later calls
 * return that same pair until the matching SetDat... method empties it. Those two methods also
 * write the time or day that the query methods compare with the local clock. The player's gems and
 * stars are not touched here, so a caller has to take the pair before it records the claim, which
 * wipes it.
 */
#include "progress/FreeRewardController.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/Saturate.h"
#include "data/StoredInt.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/prefs/Preferences.h"

namespace lh {
namespace {

constexpr const char* kDateTimeGetReward = "DateTimeGetReward";
constexpr const char* kCurrentRandomReward = "CurrentRandomReward";
constexpr const char* kDateTimeShare = "DateTimeGetShareFacebookReward";
constexpr const char* kCurrentShareReward = "CurrentShareFacebookReward";

PrefStore& Plain() { return GamePrefs(World::Current()).Plain(); }

LocalClock::TimePoint Now() { return LocalClockSystem::Of(World::Current()).Now(); }

int LastLevel() {
  const LevelDataController* levels = Master::LevelData.Get();
  return levels ? levels->lastLevel : 0;
}

/// A stored text the game cannot read is logged by its key and removed, so it reads as absent from
/// now on (and is logged once, not on every look).
void Forget(const char* key, const char* what) {
  Log::Warning(std::string("the stored '") + key + "' is not " + what + "; it is treated as absent");
  Plain().DeleteKey(key);
  GamePrefs(World::Current()).Save();
}

/// A whole number of digits only, within the int range.
std::optional<int> Digits(std::string_view text) {
  // Ten digits are enough for 2147483647 and keep the 64-bit sum far from overflow. "9999999999"
  // passes here and is refused by the check after the loop; leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<FreeRewardController::RewardPair> FreeRewardController::ParseRewardPair(std::string_view text) {
  // The split is at the first dash: "2-55" gives {2, 55}. "-2-55" has an empty first half and
  // "2--55" a sign in the second, so Digits refuses both.
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto gems = Digits(text.substr(0, dash));
  const auto stars = Digits(text.substr(dash + 1));
  if (!gems || !stars) return std::nullopt;
  return RewardPair{*gems, *stars};
}

int FreeRewardController::TimeRemainingFreeReward() {
  const std::string stamp = Plain().GetString(kDateTimeGetReward, "");
  if (stamp.empty()) return 0;
  const auto from = ParseDateTime(stamp);
  if (!from) {
    Forget(kDateTimeGetReward, "a time stamp");
    return 0;
  }
  const auto now = Now();
  // The stamp is the moment the wait ends, not the moment of the claim, so the difference below is
  // the time still to go.
  if (now >= *from) return 0;
  // Not capped: a clock set back gives more than the wait.
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(*from - now).count();
  return static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max()));
}

bool FreeRewardController::IsSharedFacebook() {
  const std::string date = Plain().GetString(kDateTimeShare, "");
  if (date.empty()) return false;
  const auto shared = ParseDate(date);
  if (!shared) {
    Forget(kDateTimeShare, "a date");
    return false;
  }
  // Going through the date text drops the time of day, so only the calendar days are compared. A
  // share day other than today, earlier or later, reads as not shared.
  return ParseDate(FormatDate(Now())) == shared;
}

bool FreeRewardController::IsCanGetFreeReward() {
  // One open offer is enough: with 300 seconds left to wait the answer is still true until today's
  // share is recorded.
  if (TimeRemainingFreeReward() == 0) return true;
  return !IsSharedFacebook();
}

void FreeRewardController::SetDateTimeGetReward() {
  // Stores the end of the wait: a claim at 10:00 writes 10:15.
  Plain().SetString(kDateTimeGetReward, FormatDateTime(Now() + std::chrono::minutes(minuteGetRandomReward)));
  // The empty text counts as no offer, which makes the next GetReward(0) draw a new pair.
  Plain().SetString(kCurrentRandomReward, "");
  GamePrefs(World::Current()).Save();
}

void FreeRewardController::SetDatTimeGetShareFacebookReward() {
  Plain().SetString(kDateTimeShare, FormatDate(Now()));
  Plain().SetString(kCurrentShareReward, "");
  GamePrefs(World::Current()).Save();
}

FreeRewardController::RewardPair FreeRewardController::GetReward(int type) {
  // Any type other than 0 selects the share reward, here and for the ranges below.
  const char* key = type == 0 ? kCurrentRandomReward : kCurrentShareReward;
  const std::string stored = Plain().GetString(key, "");
  if (!stored.empty()) {
    // A stored pair is returned as it is, however far the player has come since it was drawn.
    if (const auto pair = ParseRewardPair(stored)) return *pair;
    Log::Warning(std::string("the stored '") + key + "' is not a reward pair; a new one is drawn");
  }
  const Range gemRange = type == 0 ? randomRewardGem : facebookRewardGem;
  const Range starRange = type == 0 ? randomRewardStar : facebookRewardStar;
  Random& random = World::Current().GetRandom();
  // The ranges include both ends, hence the + 1 for an upper bound that is itself not drawn: {1,
  // 2} becomes Range(1, 3).
  const int baseGems = random.Range(gemRange[0], gemRange[1] + 1);
  const int baseStars = random.Range(starRange[0], starRange[1] + 1);
  const int lastLevel = LastLevel();
  const int gems =
      TruncateToInt(Master::IncreaseValues(static_cast<float>(baseGems), lastLevel, increaseGemPercentPerLevel));
  const int stars =
      TruncateToInt(Master::IncreaseValues(static_cast<float>(baseStars), lastLevel, increaseStarPercentPerLevel));
  Plain().SetString(key, std::to_string(gems) + "-" + std::to_string(stars));
  GamePrefs(World::Current()).Save();
  return {gems, stars};
}

}  // namespace lh
