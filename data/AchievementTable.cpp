/*
 * Maps achievement records from XML and validates them. The schema functions tie elements to
 * fields, then Check walks the loaded list and appends a DataError for each broken rule, so one
 * pass reports them all. Counter names stay text in the record; CounterByName turns them into the
 * enum, and HasTotal decides whether a Target of 0 has a meaning for that counter. Nothing here
 * keeps state between calls.
 */
#include "data/AchievementTable.h"

#include <array>
#include <set>
#include <utility>

namespace lh {
namespace {

// The size is written out, so a new counter needs both a row and a larger number. A slot without a
// row would be value-initialised to an empty name paired with EnemiesKilled, and an empty Counter
// would then pass as known.
constexpr std::array<std::pair<std::string_view, AchievementCounter>, 15> kCounters{{
    {"EnemiesKilled", AchievementCounter::EnemiesKilled},
    {"LevelReached", AchievementCounter::LevelReached},
    {"ThreeStarLevels", AchievementCounter::ThreeStarLevels},
    {"Stars", AchievementCounter::Stars},
    {"EnemyKindsMet", AchievementCounter::EnemyKindsMet},
    {"BattlesWon", AchievementCounter::BattlesWon},
    {"FlawlessWins", AchievementCounter::FlawlessWins},
    {"UnitUpgrades", AchievementCounter::UnitUpgrades},
    {"SkillUpgrades", AchievementCounter::SkillUpgrades},
    {"SkillUses", AchievementCounter::SkillUses},
    {"GemsEarned", AchievementCounter::GemsEarned},
    {"QuestRewards", AchievementCounter::QuestRewards},
    {"EndlessBestWave", AchievementCounter::EndlessBestWave},
    {"DailyWon", AchievementCounter::DailyWon},
    {"DailyStreak", AchievementCounter::DailyStreak},
}};

bool IsTwoDigitId(const std::string& id) {
  return id.size() == 2 && id[0] >= '0' && id[0] <= '9' && id[1] >= '0' && id[1] <= '9';
}

}  // namespace

void AchievementTable::AchievementData::Describe(XmlSchema<AchievementData>& s) {
  s.Field("AchievementID", &AchievementData::AchievementID);
  s.Field("Name", &AchievementData::Name);
  s.Field("Description", &AchievementData::Description);
  s.Field("Counter", &AchievementData::Counter);
  s.Field("Target", &AchievementData::Target);
  // Left out, Stage keeps its default 0, which Check accepts for every counter.
  s.Field("Stage", &AchievementData::Stage).Optional();
}

void AchievementTable::Describe(XmlSchema<AchievementTable>& s) {
  s.List("Achievements", "Achievement", &AchievementTable::ListAchievementData);
}

bool AchievementTable::CounterByName(std::string_view name, AchievementCounter& out) {
  for (const auto& [counterName, counter] : kCounters) {
    if (counterName == name) {
      out = counter;
      return true;
    }
  }
  return false;
}

bool AchievementTable::HasTotal(AchievementCounter counter) {
  return counter == AchievementCounter::LevelReached || counter == AchievementCounter::ThreeStarLevels ||
         counter == AchievementCounter::EnemyKindsMet;
}

void AchievementTable::Check(const AchievementTable& table, const XmlLines& lines, const std::string& file,
                             std::vector<DataError>& problems) {
  std::set<std::string> ids;
  for (const AchievementData& a : table.ListAchievementData) {
    const std::string name = "achievement '" + a.AchievementID + "'";
    auto problem = [&](const char* field, const std::string& text) {
      problems.emplace_back(file, lines.Of(&a, field), field, name + ": " + text);
    };
    if (!IsTwoDigitId(a.AchievementID)) problem("AchievementID", "an id is two digits, as \"01\"");
    // The set takes malformed ids too, so an id such as "7" given twice is reported for its form
    // both times and as a duplicate the second time.
    if (!ids.insert(a.AchievementID).second) problem("AchievementID", "the id is given to an earlier achievement already");
    if (a.Name.empty()) problem("Name", "an achievement needs a name to show");
    AchievementCounter counter{};
    const bool known = CounterByName(a.Counter, counter);
    if (!known) problem("Counter", "there is no counter of this name (EnemiesKilled, LevelReached, ...)");
    // A Target of 0 passes for LevelReached, fails for EnemiesKilled, and goes unreported under an
    // unknown counter, whose rule cannot be told. A Target of -1 fails whatever the counter is.
    if (a.Target < 0 || (a.Target == 0 && known && !HasTotal(counter)))
      problem("Target", known && HasTotal(counter) ? "must be at least 1, or 0 for all there are"
                                                   : "must be at least 1");
    if (a.Stage < 0 || a.Stage > 3) problem("Stage", "a stage is 1, 2 or 3 (0 or left out: any)");
    if (a.Stage != 0 && known && counter != AchievementCounter::FlawlessWins)
      problem("Stage", "only a FlawlessWins achievement counts by stage");
  }
}

}  // namespace lh
