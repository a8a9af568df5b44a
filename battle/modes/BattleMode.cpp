/*
 * Keeps the battle kind and the daily challenge together as one part of the running game's
 * registry. The Play calls write both through Choose, and the rule queries read them through
 * Daily, which gives null outside the daily mode, so each query then returns its unrestricted
 * answer. With no game running, a choice is dropped and reads answer campaign.
 */
#include "battle/modes/BattleMode.h"

#include <optional>
#include <utility>

#include "core/GameRegistry.h"

namespace lh {

namespace {

// The battle kind of one game, a part of its registry.
struct BattleModeState {
  BattleMode::Kind kind = BattleMode::Kind::Campaign;
  std::optional<DailyChallenge> daily;
};

// The running game's choice; null with no game running (then every battle is a campaign one).
BattleModeState* State() {
  GameRegistry* registry = GameRegistry::Current();
  return registry ? &registry->Part<BattleModeState>() : nullptr;
}

// Replaces both fields at once, so choosing campaign or endless also clears the challenge of an
// earlier daily battle.
void Choose(BattleMode::Kind kind, std::optional<DailyChallenge> daily) {
  if (BattleModeState* state = State()) {
    state->kind = kind;
    state->daily = std::move(daily);
  }
}

}  // namespace

BattleMode::Kind BattleMode::Current() {
  const BattleModeState* state = State();
  return state ? state->kind : Kind::Campaign;
}

// The pointer leads into the stored state, so it must not be kept across a later Play call.
const DailyChallenge* BattleMode::Daily() {
  const BattleModeState* state = State();
  return state && state->kind == Kind::Daily && state->daily ? &*state->daily : nullptr;
}

const char* BattleMode::Name() {
  switch (Current()) {
    case Kind::Campaign:
      return "campaign";
    case Kind::Daily:
      return "daily";
    case Kind::Endless:
      return "endless";
  }
  // Reached only by a value outside the enum.
  return "campaign";
}

void BattleMode::PlayCampaign() { Choose(Kind::Campaign, std::nullopt); }

void BattleMode::PlayDaily(DailyChallenge challenge) { Choose(Kind::Daily, std::move(challenge)); }

void BattleMode::PlayEndless() { Choose(Kind::Endless, std::nullopt); }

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
