#pragma once
// The target bands of the campaign's difficulty (docs/balance.md), judged on a run's results:
//
//   wins       every level played is won within 3 attempts, and a won level 45 starts the ending;
//   tension    from level 10 on, in at least half of each stage's levels an enemy gets past the
//              middle of the field;
//   margin     within each stage, the closest approach shrinks on average: the line fitted through
//              the stage's margins falls;
//   upgrades   stage 3 needs upgrades: the bot that never buys one fails to win some level of 30–45
//              (judged only when that run was made).

#include <string>
#include <vector>

#include "app/sim/Campaign.h"

namespace lh::sim {

struct Band {
  std::string name;
  bool held = true;
  std::string detail;
};

/// The bands over `run`; `withoutUpgrades`, when given, is the run of the bot that buys nothing.
std::vector<Band> CheckBands(const CampaignResult& run, const CampaignResult* withoutUpgrades);
/// The upgrades band alone, over the run of the bot that buys nothing.
Band CheckUpgradesBand(const CampaignResult& withoutUpgrades);

}  // namespace lh::sim
