#pragma once
// What the bot buys between levels, through the purchase routine of the menu's upgrade panels.
//
// Stars go on unit stats, gems on skills, one step at a time while anything can be paid: each time
// the cheapest step on offer is bought; on a tie damage goes before attack speed, health, critical
// chance and reach, and a newer kind before an older one (the bot fields the dearest cards it can
// pay, which are the newer kinds). Skills: the cheapest step first, the newer skill on a tie.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lh::sim {

/// Boots the game on `dataDir`, spends its stars and gems as above and stores the result. Returns
/// the steps bought, as "unit 01 Damage" or "skill 02".
std::vector<std::string> SpendOnUpgrades(const std::filesystem::path& resources, const std::filesystem::path& dataDir,
                                         std::uint64_t seed);

/// Boots the game on `dataDir` and marks levels 1..`level` as won (a run that starts further in:
/// the kinds and skills of those levels unlock, nothing is paid).
void MarkLevelsWon(const std::filesystem::path& resources, const std::filesystem::path& dataDir, std::uint64_t seed,
                   int level);

/// Boots the game on `dataDir` and marks every enemy kind of the enemy table as met.
void MarkKindsMet(const std::filesystem::path& resources, const std::filesystem::path& dataDir, std::uint64_t seed);

}  // namespace lh::sim
