/*
 * Judges a finished campaign run against the difficulty targets and words the outcome of each as a
 * Band. The wins, tension and margin judges start from held and clear it on a breach, while the
 * upgrades judge starts from not held and needs a loss to turn it. They share no state and only
 * read the rows. CheckBands fixes their order and adds the upgrades band only when given the run
 * without purchases.
 */
#include "app/sim/Bands.h"

#include <cstdio>
#include <map>

#include "app/sim/Report.h"

namespace lh::sim {

namespace {

constexpr int kMostAttempts = 3;
constexpr int kTenseFrom = 10;

// Numbers go in as doubles, so formats need %f-style conversions even for counts; arguments a
// format doesn't use are ignored, and text past 199 characters is cut.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

/// Slope of the least-squares line through (level, margin).
double Slope(const std::vector<std::pair<double, double>>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(points.size());
  for (const auto& [x, y] : points) {
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  // Zero when the levels don't differ, where no line can be fitted. For (10, 300), (11, 250), (12,
  // 200), d is 3 * 365 - 33 * 33 = 6 and the slope is -300 / 6 = -50.
  const double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

Band Wins(const CampaignResult& run) {
  Band band{"wins", true, ""};
  for (const LevelRow& row : run.levels) {
    if (row.result.won && row.attempts <= kMostAttempts) continue;
    band.held = false;
    band.detail += Format(row.result.won ? "level %.0f took %.0f attempts; " : "level %.0f lost %.0f times; ",
                          row.result.level, row.attempts);
  }
  for (const LevelRow& row : run.levels)
    if (row.result.level == 45 && row.result.won && !row.result.endingReached) {
      band.held = false;
      band.detail += "level 45 was won but the ending did not start; ";
    }
  if (band.held) band.detail = Format("%.0f levels won within 3 attempts", static_cast<double>(run.levels.size()));
  return band;
}

Band Tension(const CampaignResult& run) {
  Band band{"tension", true, ""};
  std::map<int, std::pair<int, int>> perStage;  // stage → (levels, levels past the middle)
  for (const LevelRow& row : run.levels) {
    if (row.result.level < kTenseFrom) continue;
    auto& [levels, past] = perStage[StageOf(row.result.level)];
    ++levels;
    past += PastMiddle(row.result);
  }
  for (const auto& [stage, counts] : perStage) {
    // Doubling avoids integer division: 3 of 6 levels hold (6 >= 6), 2 of 5 do not (4 < 5).
    const bool held = 2 * counts.second >= counts.first;
    band.held = band.held && held;
    band.detail += Format("stage %.0f: past the middle in %.0f of %.0f levels; ", stage, counts.second, counts.first);
  }
  return band;
}

Band Margin(const CampaignResult& run) {
  Band band{"margin", true, ""};
  std::map<int, std::vector<std::pair<double, double>>> perStage;
  for (const LevelRow& row : run.levels)
    perStage[StageOf(row.result.level)].emplace_back(row.result.level, row.result.closestApproachPx);
  for (const auto& [stage, points] : perStage) {
    // A skipped stage leaves the band as it was, so a short run can hold with an empty detail.
    if (points.size() < 3) continue;  // too few levels to see a trend
    const double slope = Slope(points);
    // A flat line does not hold: the slope must be below zero.
    band.held = band.held && slope < 0;
    band.detail += Format("stage %.0f: %+.1f px a level; ", stage, slope);
  }
  return band;
}

Band Upgrades(const CampaignResult& bare) {
  Band band{"upgrades", false, ""};
  for (const LevelRow& row : bare.levels)
    if (!row.result.won) {
      // The first lost level alone decides: a loss at 29 fails the band even if 30 would be lost
      // too.
      band.held = row.result.level >= 30;
      band.detail = Format("without upgrades the bot stops at level %.0f", row.result.level);
      return band;
    }
  band.detail = "without upgrades the bot wins every level it plays";
  return band;
}

}  // namespace

std::vector<Band> CheckBands(const CampaignResult& run, const CampaignResult* withoutUpgrades) {
  std::vector<Band> bands{Wins(run), Tension(run), Margin(run)};
  if (withoutUpgrades) bands.push_back(Upgrades(*withoutUpgrades));
  return bands;
}

Band CheckUpgradesBand(const CampaignResult& withoutUpgrades) { return Upgrades(withoutUpgrades); }

}  // namespace lh::sim
