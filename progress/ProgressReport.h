#pragma once
// The "progress" section of the run report: what the player has kept between runs, as the stores
// read it now, so a scripted run can show every rule that changes it.

#include <nlohmann/json.hpp>

namespace lh {

class World;

/// starsPerLevel (level 1 first), quests (step and progress value by id), tutorialsDone (indices),
/// unitUpgrades (levels by unit and stat), skillUpgrades (levels by skill), enemiesUnlocked (ids),
/// energy (countdown, the stored stamp and countdown) and rewards (stored dates and pairs, with the
/// free reward's wait and today's share); only the parts whose stores run.
nlohmann::json ProgressReport(World& world);

}  // namespace lh
