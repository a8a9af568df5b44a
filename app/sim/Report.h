#pragma once
// What a campaign run writes: the JSON results (one object a level), the readable table, the
// one-line summary of a level, and the win rates of several runs.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/Campaign.h"

namespace lh::sim {

/// The stage of a level: 1 for 1–15, 2 for 16–29, 3 for 30 on.
int StageOf(int level);

/// An enemy came past the middle of the field in the deciding attempt.
bool PastMiddle(const AttemptResult& result);

nlohmann::json ToJson(const CampaignResult& campaign);
/// The table, one row a level, with a header.
std::string Table(const CampaignResult& campaign);
/// "level 12: won in 2 attempts, 3 stars, ...".
std::string LevelLine(const LevelRow& row);
/// Per level over several runs: runs that won the first attempt, that won at all, mean attempts,
/// mean closest approach.
nlohmann::json WinRates(const std::vector<CampaignResult>& runs);
std::string WinRateTable(const nlohmann::json& rates);

}  // namespace lh::sim
