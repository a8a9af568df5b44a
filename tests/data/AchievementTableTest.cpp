// The achievement table: a broken entry is named by file, line and field, both when a table is read
// and when `--check-data` checks the game's folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/AchievementTable.h"
#include "data/DataCheck.h"
#include "data/TableFile.h"
#include "engine/core/Resources.h"
#include "tests/data/ResourceCopy.h"

namespace lh::test {
namespace {

const std::string kTable = R"(<AchievementDataCollection>
  <Achievements>
    <Achievement>
      <AchievementID>01</AchievementID>
      <Name>Horde Breaker</Name>
      <Description>Defeat 1,000 enemies</Description>
      <Counter>EnemiesKilled</Counter>
      <Target>1000</Target>
    </Achievement>
    <Achievement>
      <AchievementID>02</AchievementID>
      <Name>Iron Wall</Name>
      <Description>Win a stage-2 level without losing a unit</Description>
      <Counter>FlawlessWins</Counter>
      <Target>1</Target>
      <Stage>2</Stage>
    </Achievement>
    <Achievement>
      <AchievementID>03</AchievementID>
      <Name>Know Your Foe</Name>
      <Description>Meet every enemy kind</Description>
      <Counter>EnemyKindsMet</Counter>
      <Target>0</Target>
    </Achievement>
  </Achievements>
</AchievementDataCollection>
)";

// One fault to plant: the test swaps the first match of from in kTable for to, then expects a
// single problem at the given line and field.
struct BrokenEntry {
  const char* name;
  std::string from;  ///< text of the sound table ...
  std::string to;    ///< ... replaced by the fault
  // Counted from 1 in the edited text. It equals the line in kTable because no replacement adds a
  // line break before the faulty field.
  int line;
  std::string field;
  std::string problem;  ///< part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BrokenEntry& c, std::ostream* out) { *out << c.name; }

class AchievementTableTest : public ::testing::TestWithParam<BrokenEntry> {};

TEST(AchievementTable, TheSoundFixtureReadsWithoutAProblem) {
  std::vector<DataError> problems;
  const auto read = ReadTableText<AchievementTable>("Fixture.xml", kTable, problems);
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().what());
  ASSERT_EQ(read.table->ListAchievementData.size(), 3u);
  EXPECT_EQ(read.table->ListAchievementData[0].Stage, 0) << "a stage left out is any stage";
  EXPECT_EQ(read.table->ListAchievementData[1].Stage, 2);
}

TEST_P(AchievementTableTest, NamesFileLineAndField) {
  const BrokenEntry& c = GetParam();
  std::string text = kTable;
  const size_t at = text.find(c.from);
  // Stops a case whose text no longer matches the fixture; replace() with npos as its position
  // would throw instead of telling which text is gone.
  ASSERT_NE(at, std::string::npos) << "the fixture has no '" << c.from << "'";
  text.replace(at, c.from.size(), c.to);

  std::vector<DataError> problems;
  ReadTableText<AchievementTable>("Fixture.xml", text, problems);
  // Exactly one, so a single fault must not set off follow-up errors in other fields. On failure
  // the list may also be empty, hence the guard before front().
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems.front().what());
  const std::string message = problems.front().what();
  EXPECT_EQ(problems.front().File(), "Fixture.xml");
  EXPECT_EQ(problems.front().Line(), c.line) << message;
  EXPECT_EQ(problems.front().Field(), c.field) << message;
  // The position must also be readable in the text itself, for example "Fixture.xml:11: field
  // 'AchievementID'", not just through the accessors.
  EXPECT_NE(message.find("Fixture.xml:" + std::to_string(c.line) + ": field '" + c.field + "'"), std::string::npos)
      << message;
  EXPECT_NE(message.find(c.problem), std::string::npos) << message;
}

// Zero is wrong for EnemiesKilled but sound for EnemyKindsMet, where the target has to go below
// zero to fail, so the two cases expect different messages. The stage added to the first entry
// shares the line of its Target, hence 8 again. The case names become test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Achievements, AchievementTableTest,
    ::testing::Values(
        BrokenEntry{"IdNotTwoDigits", "<AchievementID>02<", "<AchievementID>2<", 11, "AchievementID", "two digits"},
        BrokenEntry{"IdGivenTwice", "<AchievementID>03<", "<AchievementID>01<", 19, "AchievementID",
                    "given to an earlier achievement"},
        BrokenEntry{"NoName", "<Name>Iron Wall</Name>", "<Name></Name>", 12, "Name", "needs a name"},
        BrokenEntry{"UnknownCounter", "<Counter>EnemiesKilled<", "<Counter>ZombiesEaten<", 7, "Counter",
                    "there is no counter"},
        BrokenEntry{"TargetZeroWithoutATotal", "<Target>1000<", "<Target>0<", 8, "Target", "at least 1"},
        BrokenEntry{"TargetBelowZero", "<Target>0</Target>\n    </Achievement>\n  </Achievements>",
                    "<Target>-1</Target>\n    </Achievement>\n  </Achievements>", 23, "Target", "or 0 for all"},
        BrokenEntry{"StageOutOfRange", "<Stage>2<", "<Stage>4<", 16, "Stage", "1, 2 or 3"},
        BrokenEntry{"StageOnACounterWithoutStages", "<Target>1000</Target>", "<Target>1000</Target><Stage>1</Stage>",
                    8, "Stage", "only a FlawlessWins"},
        BrokenEntry{"TargetNotANumber", "<Target>1000<", "<Target>many<", 8, "Target", "not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AchievementTable, TheDataCheckOfTheGameFolderNamesABrokenEntry) {
  ResourceCopy copy;
  const std::string resource(AchievementTable::kResourcePath);
  std::string text = copy.Read(resource);
  const std::string from = "<Counter>EnemiesKilled</Counter>";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "<Counter>Kills</Counter>");
  copy.Write(resource, text);
  // Line breaks before the match, plus one. Counting in the edited text is fine because nothing
  // before the match has changed.
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));

  // The check covers the whole folder, so a count of one also requires the other tables of the
  // copy to pass.
  const std::vector<DataError> problems = DataCheck::Run(Resources(copy.Path()));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().File(), copy.File(resource).string());
  EXPECT_EQ(problems.front().Line(), line);
  EXPECT_EQ(problems.front().Field(), "Counter");
}

}  // namespace
}  // namespace lh::test
