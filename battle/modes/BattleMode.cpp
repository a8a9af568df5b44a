#include "battle/modes/BattleMode.h"

#include <utility>

namespace lh {

const char* BattleMode::Name() {
  switch (kind_) {
    case Kind::Campaign:
      return "campaign";
    case Kind::Daily:
      return "daily";
    case Kind::Endless:
      return "endless";
  }
  return "campaign";
}

void BattleMode::PlayCampaign() {
  kind_ = Kind::Campaign;
  daily_.reset();
}

void BattleMode::PlayDaily(DailyChallenge challenge) {
  kind_ = Kind::Daily;
  daily_ = std::move(challenge);
}

void BattleMode::PlayEndless() {
  kind_ = Kind::Endless;
  daily_.reset();
}

bool BattleMode::UnitAllowed(std::string_view unitID) {
  const DailyChallenge* daily = Daily();
  return !daily || daily->AllowsUnit(unitID);
}

bool BattleMode::SkillsAllowed() {
  const DailyChallenge* daily = Daily();
  return !daily || daily->rule != DailyChallenge::Rule::NoSkills;
}

int BattleMode::CoinFactor() {
  const DailyChallenge* daily = Daily();
  return daily && daily->rule == DailyChallenge::Rule::DoubleCoins ? 2 : 1;
}

float BattleMode::EnemySpeedFactor() {
  const DailyChallenge* daily = Daily();
  return daily && daily->rule == DailyChallenge::Rule::FasterEnemies ? DailyChallenge::kEnemySpeedFactor : 1.0f;
}

}  // namespace lh
