// The check of a whole resource folder, as `lanehold --check-data DIR` runs it: a broken copy of
// the shipped data lists every problem, each with its file, line and field.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/DataCheck.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Resources.h"
#include "tests/data/ResourceCopy.h"

namespace lh::test {
namespace {

/// Replaces the first `from` after `after` in the resource and returns the line it is on.
int Spoil(const ResourceCopy& copy, std::string_view resource, const std::string& from, const std::string& to,
          const std::string& after = "") {
  std::string text = copy.Read(resource);
  const size_t at = text.find(from, after.empty() ? 0 : text.find(after));
  EXPECT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  copy.Write(resource, text);
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

struct Expected {
  std::string file;
  int line;
  std::string field;
  std::string problem;
};

TEST(DataCheck, BrokenCopyListsEveryProblemWithFileLineAndField) {
  ResourceCopy copy;
  const std::string levels = "Data/Levels/LevelData";
  const int lane = Spoil(copy, levels, "<Lane>1</Lane>", "<Lane>9</Lane>");
  // An id in the second level, so the lane fault of the first does not hide it.
  const int kind = Spoil(copy, levels, "<EnemyID>01</EnemyID>", "<EnemyID>77</EnemyID>", "<LevelIndex>2<");
  const int price = Spoil(copy, "Data/Characters/UnitData", "<Price>50</Price>", "<Price>cheap</Price>");
  std::filesystem::remove(copy.File("Data/Skills/SkillData"));

  const auto problems = DataCheck::Run(Resources(copy.Path()));
  const Expected expected[] = {
      {copy.File(levels).string(), lane, "Lane", "lane 9 is outside 1..1"},
      {copy.File(levels).string(), kind, "EnemyID", "'77' is no kind of the enemy table"},
      {copy.File("Data/Characters/UnitData").string(), price, "Price", "'cheap' is not a whole number"},
      {copy.File("Data/Skills/SkillData").string(), 0, "", "missing"},
  };
  ASSERT_EQ(problems.size(), std::size(expected));
  for (size_t i = 0; i < problems.size(); ++i) {
    const std::string message = problems[i].what();
    EXPECT_EQ(problems[i].File(), expected[i].file) << message;
    EXPECT_EQ(problems[i].Line(), expected[i].line) << message;
    EXPECT_EQ(problems[i].Field(), expected[i].field) << message;
    EXPECT_NE(message.find(expected[i].problem), std::string::npos) << message;
  }
}

TEST(DataCheck, AStoreRefusesABrokenTableWithItsFirstProblem) {
  ResourceCopy copy;
  const int line = Spoil(copy, "Data/Characters/UnitData", "<Health>100</Health>", "<Health>-1</Health>");
  try {
    LoadTable<UnitDataController::UnitDataCollection>(Resources(copy.Path()));
    FAIL() << "the broken table loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.Line(), line);
    EXPECT_EQ(e.Field(), "Health");
    EXPECT_NE(std::string(e.what()).find("UnitData.xml:" + std::to_string(line) + ": field 'Health'"),
              std::string::npos)
        << e.what();
  }
}

// A table is read whole into memory and parsed; one of many megabytes is refused before that.
TEST(DataCheck, RefusesATableAboveSixteenMegabytesBeforeReadingIt) {
  ResourceCopy copy;
  const std::string levels = "Data/Levels/LevelData";
  std::string text = copy.Read(levels);
  text += "<!--" + std::string(17 << 20, ' ') + "-->\n";
  copy.Write(levels, text);

  const auto problems = DataCheck::Run(Resources(copy.Path()));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().File(), copy.File(levels).string());
  EXPECT_NE(std::string(problems.front().what()).find("at most 16 MB"), std::string::npos) << problems.front().what();
}

}  // namespace
}  // namespace lh::test
