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
  if (static_cast<int>(campaign.ListLevelData.size()) < DailyChallenge::kLastPatternLevel)
    throw std::invalid_argument("the daily challenge needs the campaign's first " +
                                std::to_string(DailyChallenge::kLastPatternLevel) + " levels");
  Random random(DailySeed(date));
  DailyChallenge challenge;
  challenge.date = std::string(date);
  challenge.patternLevel = random.Range(DailyChallenge::kFirstPatternLevel, DailyChallenge::kLastPatternLevel + 1);
  challenge.rule = static_cast<DailyChallenge::Rule>(random.Range(0, DailyChallenge::kRules));
  if (challenge.rule == DailyChallenge::Rule::TwoUnitKinds) {
    std::vector<std::string> kinds = openUnitKinds;
    Shuffle(kinds, random);
    kinds.resize(std::min<std::size_t>(kinds.size(), 2));
    // The card bar keeps the unit table's order.
    std::sort(kinds.begin(), kinds.end(), [&openUnitKinds](const std::string& a, const std::string& b) {
      return std::find(openUnitKinds.begin(), openUnitKinds.end(), a) <
             std::find(openUnitKinds.begin(), openUnitKinds.end(), b);
    });
    challenge.unitKinds = std::move(kinds);
  }

  // The pattern's field and rhythm, its enemies dealt anew: the same kinds and health in all, met
  // in another order and other lanes.
  LevelDataController::LevelData level = campaign.ListLevelData[challenge.patternLevel - 1];
  std::vector<std::string> enemies;
  for (const auto& wave : level.ListWaves)
    for (const auto& sequence : wave.ListSequences)
      for (const auto& enemy : sequence.ListEnemyAtSequence) enemies.push_back(enemy.EnemyID);
  Shuffle(enemies, random);
  std::size_t next = 0;
  for (auto& wave : level.ListWaves) {
    for (auto& sequence : wave.ListSequences) {
      for (auto& enemy : sequence.ListEnemyAtSequence) {
        enemy.EnemyID = enemies[next++];
        enemy.Lane = random.Range(1, level.NumberOfLanes + 1);
      }
    }
  }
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
