// Reading broken tables: every kind of fault is found, and its message names the file, the line and
// the field, so the author can go straight to it. Each fixture is a small sound table with one fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Resources.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

using Reader = std::vector<DataError> (*)(const std::string& text);

// Gives the readers of the different table types one signature, so that a test row can hold any of
// them as a plain function pointer. The table that was read is dropped and the problems alone are
// returned. "Fixture.xml" is just a label for the messages; no such file is opened.
template <class T>
std::vector<DataError> Read(const std::string& text) {
  std::vector<DataError> problems;
  ReadTableText<T>("Fixture.xml", text, problems);
  return problems;
}

// Taking the address picks the instantiation for one table type. A row names the reader apart from
// the text, which lets the wrong-root case give a unit table to the enemy reader.
const Reader kLevels = &Read<LevelDataController::LevelDataCollection>;
const Reader kEnemies = &Read<EnemyDataController::EnemyDataCollection>;
const Reader kUnits = &Read<UnitDataController::UnitDataCollection>;
const Reader kSkills = &Read<SkillDataController::SkillDataCollection>;
const Reader kQuests = &Read<QuestDataController::QuestDataCollection>;

const std::string kLevelTable = R"(<LevelDataCollection>
  <Levels>
    <Level>
      <NumberOfLanes>2</NumberOfLanes>
      <NumberOfPositionsCanBuildUnitInLane>3</NumberOfPositionsCanBuildUnitInLane>
      <NumberOfUnitsAllowedDead>3</NumberOfUnitsAllowedDead>
      <InitialGold>60</InitialGold>
      <Waves><Wave><Sequences>
        <Sequence><Time>5</Time><Enemies><Enemy><EnemyID>01</EnemyID><Lane>2</Lane></Enemy></Enemies></Sequence>
      </Sequences></Wave></Waves>
    </Level>
  </Levels>
</LevelDataCollection>
)";

const std::string kEnemyTable = R"(<EnemyDataCollection>
  <Enemies>
    <Enemy>
      <EnemyID>01</EnemyID>
      <EnemyName>Shambler</EnemyName>
      <Health>60</Health>
      <Damage>10</Damage>
      <MoveSpeed>10</MoveSpeed>
      <AttackSpeed>20</AttackSpeed>
      <Range>20</Range>
      <Ability />
      <CoinDrop>0,1,2</CoinDrop>
    </Enemy>
  </Enemies>
</EnemyDataCollection>
)";

const std::string kUnitTable = R"(<UnitDataCollection>
  <Units>
    <Unit>
      <UnitID>01</UnitID>
      <UnitName>Rifleman</UnitName>
      <Health>100</Health>
      <Damage>10</Damage>
      <AttackSpeed>50</AttackSpeed>
      <Range>350</Range>
      <Critical>5</Critical>
      <NumberOfAmmoToReload>6</NumberOfAmmoToReload>
      <NumberOfShootToUpgrade>15</NumberOfShootToUpgrade>
      <Price>50</Price>
      <TimeCountdownSelect>4</TimeCountdownSelect>
      <UnlockAtLevel>1</UnlockAtLevel>
    </Unit>
  </Units>
</UnitDataCollection>
)";

const std::string kSkillTable = R"(<SkillDataCollection>
  <Skills>
    <Skill><SkillID>01</SkillID><SkillName>Mine</SkillName><TimeCountdown>20</TimeCountdown><UnlockAtLevel>4</UnlockAtLevel></Skill>
    <Skill><SkillID>02</SkillID><SkillName>Frost</SkillName><TimeCountdown>30</TimeCountdown><UnlockAtLevel>8</UnlockAtLevel></Skill>
    <Skill><SkillID>03</SkillID><SkillName>Strike</SkillName><TimeCountdown>45</TimeCountdown><UnlockAtLevel>13</UnlockAtLevel></Skill>
  </Skills>
</SkillDataCollection>
)";

const std::string kQuestTable = R"(<QuestDataCollection>
  <Quests>
    <Quest>
      <QuestID>01</QuestID>
      <QuestName>Defeat zombies</QuestName>
      <RequireValue>
        <Value>30</Value>
        <PercentIncreasePerStep>20</PercentIncreasePerStep>
      </RequireValue>
      <Reward><Star>20</Star><Gem>1</Gem><PercentIncreasePerStep>15</PercentIncreasePerStep></Reward>
    </Quest>
  </Quests>
</QuestDataCollection>
)";

// One fault, described as a text replacement in a sound table, with the place and wording of the
// problem it must cause.
struct BrokenTable {
  const char* name;
  Reader read;
  // Points at one of the fixtures above, which live as long as the program. The test changes a
  // copy, so rows sharing a table do not affect one another.
  const std::string* table;
  std::string from;  ///< text of the sound table ...
  std::string to;    ///< ... replaced by the fault
  // Counted from 1 in the changed text. For a missing element it is the line of the element that
  // should contain it.
  int line;
  // Empty when the problem concerns the file as a whole and not a field.
  std::string field;
  std::string problem;  ///< part of the message
  size_t count = 1;     ///< problems the fault gives
};

void PrintTo(const BrokenTable& c, std::ostream* out) { *out << c.name; }

class BrokenTableTest : public ::testing::TestWithParam<BrokenTable> {};

// Applies the row's replacement to a copy of its table, reads the result, and checks the first
// problem twice: through its accessors and in the message a person sees.
TEST_P(BrokenTableTest, NamesFileLineAndField) {
  const BrokenTable& c = GetParam();
  std::string text = *c.table;
  // Finds the first occurrence. An empty `from` is found at 0 and replaces nothing, which is how
  // the wrong-root row leaves its table as it is.
  const size_t at = text.find(c.from);
  // Stops a row that no longer matches its fixture here, with a clear message, since replace() at
  // npos would throw.
  ASSERT_NE(at, std::string::npos) << "the fixture has no '" << c.from << "'";
  text.replace(at, c.from.size(), c.to);

  const std::vector<DataError> problems = c.read(text);
  // The exact count also catches a fault that sets off further problems. As an ASSERT it keeps
  // front() off an empty list.
  ASSERT_EQ(problems.size(), c.count) << (problems.empty() ? "no problem found" : problems.front().what());
  const DataError& first = problems.front();
  EXPECT_EQ(first.File(), "Fixture.xml");
  EXPECT_EQ(first.Line(), c.line) << first.what();
  EXPECT_EQ(first.Field(), c.field) << first.what();
  const std::string message = first.what();
  EXPECT_NE(message.find("Fixture.xml:" + std::to_string(c.line) + ":"), std::string::npos) << message;
  // With no field there is no quoted name to look for in the message.
  if (!c.field.empty()) {
    EXPECT_NE(message.find("'" + c.field + "'"), std::string::npos) << message;
  }
  EXPECT_NE(message.find(c.problem), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTableTest,
    ::testing::Values(
        // The file itself.
        BrokenTable{"MalformedXml", kEnemies, &kEnemyTable, "</Enemy>", "</Enemi>", 13, "", "malformed XML"},
        BrokenTable{"WrongRoot", kEnemies, &kUnitTable, "", "", 1, "",
                    "the root element is 'UnitDataCollection', expected 'EnemyDataCollection'"},
        // Fields.
        BrokenTable{"MissingField", kLevels, &kLevelTable, "<InitialGold>60</InitialGold>", "", 3, "InitialGold",
                    "missing"},
        // An enemy or unit field left out is 0, which the table's own rules then judge.
        BrokenTable{"LeftOutHealthIsZero", kEnemies, &kEnemyTable, "<Health>60</Health>", "", 3, "Health",
                    "must be above 0"},
        BrokenTable{"LeftOutMagazineIsZero", kUnits, &kUnitTable, "<NumberOfAmmoToReload>6</NumberOfAmmoToReload>", "",
                    3, "NumberOfAmmoToReload", "-1 for none"},
        // Range may be left out, but a misspelt element is still no field of the record.
        BrokenTable{"MisspelledField", kEnemies, &kEnemyTable, "<Range>20</Range>", "<Reach>20</Reach>", 10,
                    "Reach", "unknown element"},
        BrokenTable{"FieldGivenTwice", kEnemies, &kEnemyTable, "<Health>60</Health>",
                    "<Health>60</Health><Health>61</Health>", 6, "Health", "given twice"},
        BrokenTable{"TextWhereNumber", kEnemies, &kEnemyTable, "<Health>60</Health>", "<Health>six</Health>", 6,
                    "Health", "'six' is not a finite decimal number"},
        BrokenTable{"InfiniteNumber", kEnemies, &kEnemyTable, "<Health>60</Health>", "<Health>INF</Health>", 6,
                    "Health", "not a finite"},
        BrokenTable{"DecimalWhereWholeNumber", kLevels, &kLevelTable, "<Lane>2</Lane>", "<Lane>1.5</Lane>", 9,
                    "Lane", "'1.5' is not a whole number"},
        BrokenTable{"ElementWhereValue", kUnits, &kUnitTable, "<Price>50</Price>", "<Price><Gold>50</Gold></Price>",
                    13, "Price", "a value was expected"},
        BrokenTable{"MissingNestedField", kQuests, &kQuestTable, "<Value>30</Value>", "", 6, "Value", "missing"},
        BrokenTable{"ListItemMisnamed", kLevels, &kLevelTable, "<Enemy><EnemyID>01</EnemyID><Lane>2</Lane></Enemy>",
                    "<Zombie><EnemyID>01</EnemyID><Lane>2</Lane></Zombie>", 9, "Zombie", "expected 'Enemy'"},
        // Content.
        BrokenTable{"LaneAboveLanes", kLevels, &kLevelTable, "<Lane>2</Lane>", "<Lane>3</Lane>", 9, "Lane",
                    "lane 3 is outside 1..2"},
        BrokenTable{"LaneZero", kLevels, &kLevelTable, "<Lane>2</Lane>", "<Lane>0</Lane>", 9, "Lane",
                    "lane 0 is outside 1..2"},
        BrokenTable{"WaveWithoutSequences", kLevels, &kLevelTable,
                    "<Sequence><Time>5</Time><Enemies><Enemy><EnemyID>01</EnemyID><Lane>2</Lane></Enemy></Enemies>"
                    "</Sequence>",
                    "", 8, "Sequences", "without sequences"},
        BrokenTable{"NoDeadUnitsAllowed", kLevels, &kLevelTable, "<NumberOfUnitsAllowedDead>3<",
                    "<NumberOfUnitsAllowedDead>0<", 6, "NumberOfUnitsAllowedDead", "at least 1"},
        BrokenTable{"CoinDropNotWhole", kEnemies, &kEnemyTable, "0,1,2", "0,one,2", 12, "CoinDrop",
                    "'one' is not a whole number"},
        BrokenTable{"EnemyIdNotTwoDigits", kEnemies, &kEnemyTable, "<EnemyID>01<", "<EnemyID>1<", 4, "EnemyID",
                    "two digits"},
        BrokenTable{"MagazineOfNoShots", kUnits, &kUnitTable, "<NumberOfAmmoToReload>6<",
                    "<NumberOfAmmoToReload>0<", 11, "NumberOfAmmoToReload", "-1 for none"},
        BrokenTable{"SkillsOutOfOrder", kSkills, &kSkillTable, "<SkillID>02<", "<SkillID>03<", 4, "SkillID",
                    "where \"02\" belongs"},
        BrokenTable{"SkillMissing", kSkills, &kSkillTable,
                    "<Skill><SkillID>03</SkillID><SkillName>Strike</SkillName><TimeCountdown>45</TimeCountdown>"
                    "<UnlockAtLevel>13</UnlockAtLevel></Skill>",
                    "", 2, "Skills", "lists 2 skills"},
        BrokenTable{"RequirementOfZero", kQuests, &kQuestTable, "<Value>30</Value>", "<Value>0</Value>", 7, "Value",
                    "at least 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value or a name that runs on for megabytes is echoed only by its start: the message stays a
// line a person can read.
struct OverlongCase {
  const char* name;
  std::string from;
  std::string to;
  // Text the message must still contain after shortening: the field's name, or the start of the
  // overlong element name.
  std::string field;
};

// Keeps the megabyte of replacement text out of the test output.
void PrintTo(const OverlongCase& c, std::ostream* out) { *out << c.name; }

class OverlongTableTest : public ::testing::TestWithParam<OverlongCase> {};

// Puts about a megabyte into the level table and checks that the message stays short yet still
// gives the line and the start of the name.
TEST_P(OverlongTableTest, EchoesOnlyTheStartOfIt) {
  const OverlongCase& c = GetParam();
  std::string text = kLevelTable;
  text.replace(text.find(c.from), c.from.size(), c.to);
  const std::vector<DataError> problems = kLevels(text);
  // Requires at least one problem without fixing their number, as the subject here is the first
  // message.
  ASSERT_FALSE(problems.empty());
  // A view into the exception's own text, so `problems` must outlive it.
  const std::string_view message = problems.front().what();
  // Failure output is cut to 300 characters as well; otherwise a failing test would print the
  // whole megabyte.
  EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
  EXPECT_NE(message.find("Fixture.xml:7:"), std::string_view::npos) << message.substr(0, 300);
  EXPECT_NE(message.find(c.field.substr(0, 20)), std::string_view::npos) << message.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OverlongTableTest,
    ::testing::Values(OverlongCase{"Value", "<InitialGold>60<", "<InitialGold>" + std::string(1 << 20, '9') + "<",
                                   "InitialGold"},
                      OverlongCase{"ElementName", "<InitialGold>60</InitialGold>",
                                   "<InitialGold>60</InitialGold><" + std::string(1 << 20, 'G') + " />",
                                   std::string(20, 'G')}),
    [](const auto& info) { return std::string(info.param.name); });

// A serialiser writes an empty list as one empty element.
TEST(TableRead, EmptyListElementReadsAsEmptyList) {
  std::string text = kLevelTable;
  const std::string from = "<Waves><Wave><Sequences>";
  const size_t start = text.find(from);
  // One past the closing tag, so that the replacement takes the tag with it. "</Wave>" earlier on
  // does not match, as it lacks the s.
  const size_t end = text.find("</Waves>") + std::string("</Waves>").size();
  text.replace(start, end - start, "<Waves />");
  const auto problems = kLevels(text);
  // A single problem shows that the short form was read as a list with no items. What is reported
  // is the rule that a level needs a wave, not a missing or unknown element.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().Field(), "Waves");
  EXPECT_NE(std::string(problems.front().what()).find("at least one wave"), std::string::npos);
}

TEST(TableRead, OneReadListsEveryProblemOfTheFile) {
  std::string text = kEnemyTable;
  // 11 is the length of "<Health>60<": 8 for the tag, 2 for the digits, 1 for the bracket.
  // "<Damage>10<" has the same length.
  text.replace(text.find("<Health>60<"), 11, "<Health>x<");
  text.replace(text.find("<Damage>10<"), 11, "<Damage>y<");
  const auto problems = kEnemies(text);
  // Guards the two indexes below. The problems are expected in the order of the fields in the
  // file.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Field(), "Health");
  EXPECT_EQ(problems[1].Field(), "Damage");
  EXPECT_EQ(problems[1].Line(), 7);
}

/// `table` without each of `elements` (whole lines of the fixture).
std::string Without(std::string table, std::initializer_list<std::string_view> elements) {
  // Erases just the element's text. Its indent and line break stay, so the lines after it keep
  // their numbers.
  for (std::string_view element : elements) {
    const size_t at = table.find(element);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a string. The test fails but goes on.
    EXPECT_NE(at, std::string::npos) << element;
    // erase() at npos would throw std::out_of_range.
    if (at != std::string::npos) table.erase(at, element.size());
  }
  return table;
}

// Enemy and unit records leave a field at its default when its element is absent, as a standard
// serialiser reads them.
TEST(TableRead, EnemyAndUnitFieldsLeftOutKeepTheirDefaults) {
  std::vector<DataError> problems;
  const auto enemies = ReadTableText<EnemyDataController::EnemyDataCollection>(
      "Fixture.xml",
      Without(kEnemyTable, {"<EnemyName>Shambler</EnemyName>", "<Damage>10</Damage>", "<Range>20</Range>",
                            "<Ability />"}),
      problems);
  const auto units = ReadTableText<UnitDataController::UnitDataCollection>(
      "Fixture.xml",
      Without(kUnitTable, {"<UnitName>Rifleman</UnitName>", "<Critical>5</Critical>", "<Price>50</Price>",
                           "<TimeCountdownSelect>4</TimeCountdownSelect>"}),
      problems);
  // Prints the problems before the ASSERT below can end the test, so a table that was not read
  // comes with its reason.
  for (const DataError& problem : problems) ADD_FAILURE() << problem.what();
  // Both tables are dereferenced from here on, so the test must stop if either is absent.
  ASSERT_TRUE(enemies.table && units.table);
  ASSERT_EQ(enemies.table->ListEnemiesData.size(), 1u);
  ASSERT_EQ(units.table->ListUnitsData.size(), 1u);
  const auto& enemy = enemies.table->ListEnemiesData.front();
  EXPECT_EQ(enemy.EnemyName, "");
  EXPECT_EQ(enemy.Damage, 0.0f);
  EXPECT_EQ(enemy.Range, 0.0f);
  EXPECT_EQ(enemy.Health, 60.0f) << "the fields that are there are read";
  EXPECT_EQ(enemy.CoinDrop, "0,1,2");
  const auto& unit = units.table->ListUnitsData.front();
  EXPECT_EQ(unit.UnitName, "");
  EXPECT_EQ(unit.Critical, 0.0f);
  EXPECT_EQ(unit.Price, 0);
  EXPECT_EQ(unit.TimeCountdownSelect, 0.0f);
  // A field still present in the unit is read as usual: 6, not a default.
  EXPECT_EQ(unit.NumberOfAmmoToReload, 6);
}

// Also shows that the level and quest fixtures are sound as they stand, so a problem in a row
// built on them comes from its replacement.
TEST(TableRead, LevelIndexAndStoredQuestValuesMayBeLeftOut) {
  EXPECT_TRUE(kLevels(kLevelTable).empty()) << "the level fixture has no LevelIndex";
  EXPECT_TRUE(kQuests(kQuestTable).empty()) << "the quest fixture has no CurrentProgressValue or CurrentStep";
}


/// `table` with its first `from` replaced by `to`.
std::string Replaced(std::string table, std::string_view from, std::string_view to) {
  const size_t at = table.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) table.replace(at, from.size(), to);
  return table;
}

// A table read once is copied when loaded again from the same text; a changed file is read anew, and
// one that turned bad is refused, not answered from the earlier reading.
TEST(TableRead, LoadingAgainFollowsTheFileNotAnEarlierReading) {
  using Skills = SkillDataController::SkillDataCollection;
  TempFolder folder;
  // The path below the resource root at which the skill table is looked up.
  const std::filesystem::path file = folder.Path() / "Data/Skills/SkillData.xml";
  std::filesystem::create_directories(file.parent_path());
  // Truncates and rewrites the whole file, and closes it before returning, so the next load sees
  // the new text complete.
  auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; };
  const Resources resources(folder.Path());

  write(kSkillTable);
  std::vector<DataError> problems;
  // The first reading, which the later loads must not mistake for the current file.
  ReadTableFile<Skills>(resources, problems);
  ASSERT_TRUE(problems.empty());
  // Index 1 is skill 02. at() throws if the list is shorter.
  EXPECT_EQ(LoadTable<Skills>(resources).ListSkillsData.at(1).SkillName, "Frost");

  write(Replaced(kSkillTable, "<SkillName>Frost</SkillName>", "<SkillName>Blizzard</SkillName>"));
  // Loaded twice on purpose: first after the file changed, then with the same text again. Both
  // must give the new name.
  EXPECT_EQ(LoadTable<Skills>(resources).ListSkillsData.at(1).SkillName, "Blizzard");
  EXPECT_EQ(LoadTable<Skills>(resources).ListSkillsData.at(1).SkillName, "Blizzard");

  // A negative countdown breaks a rule of the table while the XML stays well formed. LoadTable
  // reports it by throwing, where ReadTableFile takes a list to fill.
  write(Replaced(kSkillTable, "<TimeCountdown>30</TimeCountdown>", "<TimeCountdown>-1</TimeCountdown>"));
  EXPECT_THROW(LoadTable<Skills>(resources), DataError);
}

}  // namespace
}  // namespace lh::test
