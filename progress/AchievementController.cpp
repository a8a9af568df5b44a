/*
 * Turns counts that other controllers and the preferences already hold into progress per feat, and
 * stores a flag for each feat that gets there. Update, on a timer, and OnBattleRecorded, on a
 * result, both end in CheckAchievements. That asks ProgressOf about each unearned row of the
 * table, where TargetOf gives the goal and CounterValue the current count; it then stores the
 * flags, saves and announces. Awake has to claim mee first, because it loads the table and sets
 * the flag without which Start and Update do nothing.
 */
#include "progress/AchievementController.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/Saturate.h"
#include "data/SkillDataController.h"
#include "data/StoredInt.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Log.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/prefs/Preferences.h"
#include "progress/StatsController.h"
#include "core/MyToast.h"

namespace lh {
namespace {

// Both prefixes are part of the saved data: after a change, feats already earned would read as
// unearned and could be announced again.
std::string EarnedKey(std::string_view id) { return "AchievementEarned_" + std::string(id); }
std::string ProgressKey(std::string_view id) { return "CurrentProgressValueAchievement_" + std::string(id); }

/// The quests' counters that measure feats too: kills, skill throws, gems gained.
constexpr const char* kKillsQuest = "01";
constexpr const char* kSkillQuests[] = {"03", "04", "05"};
constexpr const char* kGemsQuest = "08";

int QuestProgress(const QuestDataController* quests, std::string_view id) {
  return quests ? quests->GetCurrentProgressValue(id) : 0;
}

}  // namespace

void AchievementController::Describe(ClassInfo<AchievementController>&) {}

void AchievementController::Awake() {
  // A later scene brings its own copy; the player's stays the first one.
  if (mee) return;
  mee = this;
  // Stays false in a copy that returned above, so that copy never polls and never loads a table.
  published_ = true;
  table = LoadTable<AchievementTable>(GetWorld().GetResources());
}

void AchievementController::Start() {
  if (!published_) return;
  nextCheck_ = GetWorld().GetTime().RealTimeSinceStartup() + kCheckPeriod;
}

void AchievementController::Update() {
  if (!published_) return;
  const double now = GetWorld().GetTime().RealTimeSinceStartup();
  if (now < nextCheck_) return;
  // Counted from now rather than from the missed deadline, so a long frame causes one look and not
  // a burst: due at 5.0 but reached at 7.3, the next is at 8.3. Set before the battle test, so a
  // look skipped during a battle is tried again a period later.
  nextCheck_ = now + kCheckPeriod;
  // Nothing is announced over a battle in progress: its result is checked when it is recorded.
  if (Master::Gameplay && !Master::isLevelComplete) return;
  CheckAchievements();
}

bool AchievementController::IsEarned(std::string_view achievementID) const {
  return ReadStoredInt(GamePrefs(GetWorld()).Protected(), EarnedKey(achievementID), 0, 1) == 1;
}

// The presence of the protected entry decides, not its value: a protected 0 hides a plain 7. A
// negative plain value reads as 0.
int AchievementController::SharedInt(const std::string& key) const {
  Preferences& prefs = GamePrefs(GetWorld());
  if (prefs.Protected().HasKey(key)) return ReadStoredInt(prefs.Protected(), key, 0);
  return std::max(prefs.Plain().GetInt(key, 0), 0);
}

std::string AchievementController::SharedText(const std::string& key) const {
  Preferences& prefs = GamePrefs(GetWorld());
  return prefs.Protected().HasKey(key) ? prefs.Protected().GetString(key) : prefs.Plain().GetString(key);
}

int AchievementController::LiveDailyStreak() const {
  const auto wonDay = ParseDate(SharedText(kDailyLastWonKey));
  if (!wonDay) return 0;
  // Formatting the current time as a date and parsing it back drops the time of day, so only
  // calendar days are compared.
  const auto today = ParseDate(FormatDate(LocalClockSystem::Of(GetWorld()).Now()));
  if (!today) return 0;
  // Days between the two local midnights; a day of a clock change is 23 or 25 hours long.
  const double hours = std::chrono::duration<double, std::ratio<3600>>(*today - *wonDay).count();
  // Rounding absorbs the clock change: 23 hours is 0.96 and 25 hours is 1.04, both one day.
  // Truncating would make 47 hours one day and keep a streak alive that ended two days ago. A won
  // day in the future gives a negative count, which also reads as no streak.
  const long days = std::lround(hours / 24.0);
  return days == 0 || days == 1 ? SharedInt(kDailyStreakKey) : 0;
}

// A controller that is not there counts as 0, so its feats show no progress instead of failing.
// The result is not limited to the target; ProgressOf does that.
int AchievementController::CounterValue(AchievementCounter counter, std::string_view achievementID) const {
  const LevelDataController* levels = Master::LevelData.Get();
  const QuestDataController* quests = Master::QuestData.Get();
  switch (counter) {
    case AchievementCounter::EnemiesKilled:
      return QuestProgress(quests, kKillsQuest);
    case AchievementCounter::LevelReached:
      return levels ? levels->lastLevel : 0;
    case AchievementCounter::ThreeStarLevels: {
      int count = 0;
      for (int n = 1; levels && n <= levels->lastLevel; ++n) count += levels->GetStarAtLevel(n) >= 3 ? 1 : 0;
      return count;
    }
    case AchievementCounter::Stars:
      return levels ? levels->GetTotalStarAtLevelsGot() : 0;
    case AchievementCounter::EnemyKindsMet: {
      const EnemyDataController* enemies = Master::EnemyData.Get();
      if (!enemies) return 0;
      return static_cast<int>(std::count_if(enemies->listEnemyData.begin(), enemies->listEnemyData.end(),
                                            [&](const auto& e) { return enemies->IsEnemyUnlock(e.EnemyID); }));
    }
    case AchievementCounter::BattlesWon: {
      const StatsController* stats = Master::Stats.Get();
      return stats ? stats->TimesLevelComplete() : 0;
    }
    case AchievementCounter::FlawlessWins:
      // The one counter kept per feat, which is why the id is passed in; OnBattleRecorded raises
      // the same key.
      return ReadStoredInt(GamePrefs(GetWorld()).Protected(), ProgressKey(achievementID), 0);
    case AchievementCounter::UnitUpgrades: {
      const UnitDataController* units = Master::UnitData.Get();
      int total = 0;
      // Without the controller the loop runs over an empty list, so the body may use the pointer
      // unchecked. The sum covers each stat of each unit and stops at the int limit instead of
      // overflowing.
      for (const auto& unit : units ? units->listUnitData : std::vector<UnitDataController::UnitData>{}) {
        for (const std::string& stat : units->listStatsItem)
          total = SaturatingAdd(total, units->GetCurrentUpgradedStats(unit.UnitID, stat));
      }
      return total;
    }
    case AchievementCounter::SkillUpgrades: {
      const SkillDataController* skills = Master::SkillData.Get();
      int total = 0;
      for (const auto& skill : skills ? skills->listSkillsData : std::vector<SkillDataController::SkillData>{})
        total = SaturatingAdd(total, skills->GetUpgradeSkillByID(skill.SkillID));
      return total;
    }
    case AchievementCounter::SkillUses: {
      int total = 0;
      for (const char* id : kSkillQuests) total = SaturatingAdd(total, QuestProgress(quests, id));
      return total;
    }
    case AchievementCounter::GemsEarned:
      return QuestProgress(quests, kGemsQuest);
    case AchievementCounter::QuestRewards: {
      int total = 0;
      for (const auto& quest : quests ? quests->listQuestData : std::vector<QuestDataController::QuestData>{})
        total = SaturatingAdd(total, quests->GetCurrentStep(quest.QuestID));
      return total;
    }
    case AchievementCounter::EndlessBestWave:
      return SharedInt(kEndlessBestWaveKey);
    case AchievementCounter::DailyWon:
      // Never more than 1, so a row with this counter and a higher Target could not be earned.
      return ParseDate(SharedText(kDailyLastWonKey)) ? 1 : 0;
    case AchievementCounter::DailyStreak:
      return LiveDailyStreak();
  }
  return 0;
}

// A positive Target in the table wins; otherwise the goal is every level or every enemy kind, and
// 1 for other counters. The lower bound of 1 matters when a list is empty: a goal of 0 would be
// met by a count of 0 and the feat earned at once.
int AchievementController::TargetOf(const AchievementTable::AchievementData& achievement,
                                    AchievementCounter counter) const {
  if (achievement.Target > 0) return achievement.Target;
  int total = 1;
  if (counter == AchievementCounter::LevelReached || counter == AchievementCounter::ThreeStarLevels) {
    if (const LevelDataController* levels = Master::LevelData.Get()) total = levels->totalLevel;
  } else if (counter == AchievementCounter::EnemyKindsMet) {
    if (const EnemyDataController* enemies = Master::EnemyData.Get())
      total = static_cast<int>(enemies->listEnemyData.size());
  }
  return std::max(total, 1);
}

// The value is held within 0 and the target, so a count of 130 against 100 shows as 100. An
// unknown counter name gives the default 0 of 1, which CheckAchievements never takes as reached.
AchievementController::Progress AchievementController::ProgressOf(
    const AchievementTable::AchievementData& achievement) const {
  Progress p;
  AchievementCounter counter{};
  if (!AchievementTable::CounterByName(achievement.Counter, counter)) return p;  // the table is checked on load
  p.target = TargetOf(achievement, counter);
  p.earned = IsEarned(achievement.AchievementID);
  // An earned feat stays full even when its counter falls back (a daily run broken later).
  p.value = p.earned ? p.target : std::clamp(CounterValue(counter, achievement.AchievementID), 0, p.target);
  return p;
}

std::vector<std::string> AchievementController::CheckAchievements() {
  std::vector<std::string> earned;
  Preferences& prefs = GamePrefs(GetWorld());
  for (const auto& achievement : table.ListAchievementData) {
    if (IsEarned(achievement.AchievementID)) continue;
    const Progress p = ProgressOf(achievement);
    if (p.value < p.target) continue;
    prefs.Protected().SetInt(EarnedKey(achievement.AchievementID), 1);
    earned.push_back(achievement.AchievementID);
  }
  if (earned.empty()) return earned;
  // One save covers all the new flags and comes before the announcements, so a failure while
  // announcing does not come between setting the flags and saving them.
  prefs.Save();
  for (const std::string& id : earned) {
    // The result is used without an end check because each id was copied from this same table in
    // the loop above; the table must not change in between.
    const auto it = std::find_if(table.ListAchievementData.begin(), table.ListAchievementData.end(),
                                 [&](const auto& a) { return a.AchievementID == id; });
    const std::string text =
        Tr(kEarnedText, {TrOr("achievement." + it->AchievementID + ".name", it->Name)});
    announced_.push_back(text);
    Log::Info(text);
    MyToast::MyShowToastMethod(text);
  }
  return earned;
}

void AchievementController::OnBattleRecorded(int level, bool won, int unitsDead) {
  if (won && unitsDead == 0) {
    Preferences& prefs = GamePrefs(GetWorld());
    const int stage = LevelDataController::StageOfLevel(level);
    bool counted = false;
    for (const auto& achievement : table.ListAchievementData) {
      AchievementCounter counter{};
      if (!AchievementTable::CounterByName(achievement.Counter, counter) || counter != AchievementCounter::FlawlessWins)
        continue;
      // Stage 0 accepts a win on any stage: a win on stage 2 raises rows with Stage 0 or 2, but
      // not 3.
      if (achievement.Stage != 0 && achievement.Stage != stage) continue;
      const std::string key = ProgressKey(achievement.AchievementID);
      prefs.Protected().SetInt(key, SaturatingAdd(ReadStoredInt(prefs.Protected(), key, 0), 1));
      counted = true;
    }
    if (counted) prefs.Save();
  }
  // Runs after the flawless count is raised, so this battle can complete such a feat, and after
  // losses too, since other counters may have moved.
  CheckAchievements();
}

}  // namespace lh
