#include "battle/modes/DailyChallenge.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"

namespace lh {

namespace {

/// Fisher-Yates on the game's own random source, so every platform shuffles alike.
template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
    std::swap(items[i], items[random.Range(0, i + 1)]);
}

}  // namespace

bool DailyChallenge::AllowsUnit(std::string_view unitID) const {
  return rule != Rule::TwoUnitKinds || std::find(unitKinds.begin(), unitKinds.end(), unitID) != unitKinds.end();
}

std::uint64_t DailySeed(std::string_view date) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : date) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

DailyChallenge MakeDailyChallenge(std::string_view date, const LevelDataController::LevelDataCollection& campaign,
                                  const std::vector<std::string>& openUnitKinds) {
  if (openUnitKinds.empty()) throw std::invalid_argument("the daily challenge needs the unit kinds open to its players");
  if (static_cast<int>(campaign.ListLevelData.size()) < DailyChallenge::kLastPatternLevel)
    throw std::invalid_argument("the daily challenge needs the campaign's first " +
                                std::to_string(DailyChallenge::kLastPatternLevel) + " levels");
  Random random(DailySeed(date));
  DailyChallenge challenge;
  challenge.date = std::string(date);
  challenge.patternLevel = random.Range(DailyChallenge::kFirstPatternLevel, DailyChallenge::kLastPatternLevel + 1);
  challenge.rule = static_cast<DailyChallenge::Rule>(random.Range(0, DailyChallenge::kRules));
  if (challenge.rule == DailyChallenge::Rule::TwoUnitKinds) {
    // The first kind (the cheapest, which covers a lane soonest) and one other.
    challenge.unitKinds.push_back(openUnitKinds.front());
    if (openUnitKinds.size() > 1)
      challenge.unitKinds.push_back(openUnitKinds[random.Range(1, static_cast<int>(openUnitKinds.size()))]);
  }

  // The pattern's field and rhythm with its lanes swapped about and each wave's enemies dealt anew
  // over its sequences: the same kinds and health in all and in every wave, and as many enemies in
  // a lane at once as the pattern sends, met in another order and other lanes.
  LevelDataController::LevelData level = campaign.ListLevelData[challenge.patternLevel - 1];
  std::vector<int> lanes;
  for (int lane = 1; lane <= level.NumberOfLanes; ++lane) lanes.push_back(lane);
  Shuffle(lanes, random);
  for (auto& wave : level.ListWaves) {
    std::vector<std::string> kinds;
    for (const auto& sequence : wave.ListSequences)
      for (const auto& enemy : sequence.ListEnemyAtSequence) kinds.push_back(enemy.EnemyID);
    Shuffle(kinds, random);
    std::size_t next = 0;
    for (auto& sequence : wave.ListSequences) {
      for (auto& enemy : sequence.ListEnemyAtSequence) {
        enemy.EnemyID = kinds[next++];
        if (enemy.Lane >= 1 && enemy.Lane <= level.NumberOfLanes) enemy.Lane = lanes[enemy.Lane - 1];
      }
    }
  }
  // A rule that takes something from the player pays one more rifleman's gold at the start, so a
  // lane the units do not yet hold is not lost to the rule alone.
  if (challenge.rule != DailyChallenge::Rule::DoubleCoins) level.InitialGold += DailyChallenge::kRuleGold;
  level.LevelIndex = 0;
  challenge.level = std::move(level);
  return challenge;
}

const char* DailyRuleName(DailyChallenge::Rule rule) {
  switch (rule) {
    case DailyChallenge::Rule::TwoUnitKinds:
      return "two unit kinds";
    case DailyChallenge::Rule::FasterEnemies:
      return "faster enemies";
    case DailyChallenge::Rule::NoSkills:
      return "no skills";
    case DailyChallenge::Rule::DoubleCoins:
      return "double coins";
  }
  return "";
}

}  // namespace lh
