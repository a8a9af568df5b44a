#pragma once
// The achievements of the player: reads the achievement table, measures each feat's progress from
// what the game stores anyway (the kill counter of the quests, the levels won and their stars, the
// enemy kinds met, the upgrades bought, the endless and daily records) and marks a feat earned the
// first time its progress reaches its target. An earned feat is stored in the protected preferences
// ("AchievementEarned_" + id, like the quests' steps) and announced once, in a toast, never again,
// across restarts too.
//
// The only counter it keeps itself is the one no other part stores: battles won without a unit
// lost ("CurrentProgressValueAchievement_" + id), raised when a battle's result is recorded.
//
// It looks for newly earned feats every second of real time outside a running battle, and at once
// when a battle's result has been recorded, so no announcement covers a battle in progress.
// Lives with the controllers that survive scene loads; the first one made is the player's (mee).

#include <string>
#include <string_view>
#include <vector>

#include "core/GameRegistry.h"
#include "data/AchievementTable.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class AchievementController : public Component {
 public:
  static constexpr RegistrySlot<AchievementController, &GameRegistry::AchievementControllerSlot> mee{};

  /// Seconds of real time between two looks for newly earned feats.
  static constexpr double kCheckPeriod = 1.0;
  /// The announcement's text before the feat's name.
  static constexpr const char* kEarnedText = "achievement.earned";
  /// The keys the endless and daily modes store their records under.
  static constexpr const char* kEndlessBestWaveKey = "EndlessBestWave";
  static constexpr const char* kDailyStreakKey = "DailyStreak";
  static constexpr const char* kDailyLastWonKey = "DailyLastWon";

  /// One feat as the panel shows it.
  struct Progress {
    int value = 0;   ///< the counter now, at most `target`
    int target = 1;  ///< at least 1
    bool earned = false;
  };

  AchievementTable table;

  static void Describe(ClassInfo<AchievementController>& c);
  void Awake() override;
  void Start() override;
  void Update() override;

  /// The feat's progress now.
  Progress ProgressOf(const AchievementTable::AchievementData& achievement) const;
  /// Marks earned, saves and announces every feat whose progress has reached its target and that
  /// was not earned before; returns their ids.
  std::vector<std::string> CheckAchievements();
  /// A battle's result has been recorded (the result dialog opened): counts a win without a unit
  /// lost, then looks for newly earned feats.
  void OnBattleRecorded(int level, bool won, int unitsDead);
  bool IsEarned(std::string_view achievementID) const;
  /// Every announcement made in this run, in order.
  const std::vector<std::string>& Announced() const { return announced_; }

 private:
  int CounterValue(AchievementCounter counter, std::string_view achievementID) const;
  int TargetOf(const AchievementTable::AchievementData& achievement, AchievementCounter counter) const;
  /// An int another mode stores: the protected entry when there is one, else the plain one.
  int SharedInt(const std::string& key) const;
  std::string SharedText(const std::string& key) const;
  /// The daily streak, 0 once the last won day is neither today nor yesterday.
  int LiveDailyStreak() const;

  bool published_ = false;
  double nextCheck_ = 0;  ///< real time since start-up of the next look, seconds
  std::vector<std::string> announced_;
};

}  // namespace lh
