// The strings tables: how a table is read, how a broken one is reported, and which text a key gives.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Texts.h"

namespace lh {
namespace {

constexpr const char* kEnglish = R"(<Strings language="en" name="English">
  <Text key="pause.title">Paused</Text>
  <Text key="level.title">Level {0}</Text>
  <Text key="debrief.distance">{0}, lane {1}, {2} px</Text>
</Strings>
)";

constexpr const char* kGerman = R"(<Strings language="de" name="Deutsch">
  <Text key="pause.title">Pause</Text>
  <Text key="level.title">Level {0}</Text>
  <Text key="debrief.distance">{0}, Spur {1}, {2} px</Text>
</Strings>
)";

// Keys are checked last because a missing or extra one shows only when both tables have been read.
// Such faults are gathered in Problems, while a malformed table throws out of Read.
Texts Both(const std::string& german) {
  Texts texts;
  texts.Read("Strings/en.xml", kEnglish);
  texts.Read("Strings/de.xml", german);
  texts.CheckKeys();
  return texts;
}

TEST(TextsTest, AKeyGivesTheTextOfTheLanguageInUse) {
  Texts texts = Both(kGerman);
  ASSERT_TRUE(texts.Problems().empty());
  EXPECT_TRUE(texts.Use("en"));
  EXPECT_EQ(texts.Get("pause.title"), "Paused");
  // Only a rise in the number is required, not a step of one.
  const int before = texts.Generation();
  EXPECT_TRUE(texts.Use("de"));
  EXPECT_EQ(texts.Get("pause.title"), "Pause");
  EXPECT_EQ(texts.Format("debrief.distance", {"Hulk", "3", "120"}), "Hulk, Spur 3, 120 px");
  EXPECT_GT(texts.Generation(), before);
  // A language without a table is refused, and the one in use stays.
  EXPECT_FALSE(texts.Use("fr"));
  EXPECT_EQ(texts.Current(), "de");
  // A key no table has shows itself, so the gap is seen; a data record's name falls back to the record.
  EXPECT_EQ(texts.Get("no.such.key"), "no.such.key");
  // The second argument counts only when the key is missing; the next line shows a found text
  // winning over it.
  EXPECT_EQ(texts.Get("unit.99.name", "Sapper"), "Sapper");
  EXPECT_EQ(texts.Get("pause.title", "Sapper"), "Pause");
}

// The number is an index into the arguments: {1} takes "b". With one argument, {2} lies past the
// end, {x} is no number and the last brace is never closed, so all three stay as written.
TEST(TextsTest, FillInReplacesNumberedPlacesOnly) {
  EXPECT_EQ(FillIn("{1} before {0}", {"a", "b"}), "b before a");
  EXPECT_EQ(FillIn("{2} and {x} and {", {"a"}), "{2} and {x} and {");
}

struct BrokenTable {
  const char* what;
  std::string german;
  std::string message;  ///< the one problem reported
};

// GoogleTest finds this by the argument's namespace, so it must stay beside BrokenTable; failures
// then show the case's name.
void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.what; }

class BrokenTableTest : public ::testing::TestWithParam<BrokenTable> {};

// Exactly one problem is allowed, so an empty text, for instance, must not be reported as a
// missing key too. The whole message is compared, wording included.
TEST_P(BrokenTableTest, NamesFileLineAndKey) {
  const Texts texts = Both(GetParam().german);
  ASSERT_EQ(texts.Problems().size(), 1u) << texts.Problems().front().what();
  EXPECT_STREQ(texts.Problems().front().what(), GetParam().message.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTableTest,
    ::testing::Values(
        BrokenTable{"missing key",
                    "<Strings language=\"de\" name=\"Deutsch\">\n"
                    "  <Text key=\"pause.title\">Pause</Text>\n"
                    "  <Text key=\"debrief.distance\">{0}, Spur {1}, {2} px</Text>\n"
                    "</Strings>\n",
                    "Strings/de.xml:1: field 'level.title': missing from this table (Strings/en.xml has it at line 3)"},
        BrokenTable{"key English lacks",
                    std::string(kGerman).replace(std::string(kGerman).find("</Strings>"), 10,
                                                 "  <Text key=\"pause.titel\">Pause</Text>\n</Strings>"),
                    "Strings/de.xml:5: field 'pause.titel': not a key of the English table Strings/en.xml"},
        BrokenTable{"key twice",
                    std::string(kGerman).replace(std::string(kGerman).find("</Strings>"), 10,
                                                 "  <Text key=\"pause.title\">Halt</Text>\n</Strings>"),
                    "Strings/de.xml:5: field 'pause.title': key given twice (first at line 2)"},
        BrokenTable{"empty text",
                    "<Strings language=\"de\" name=\"Deutsch\">\n"
                    "  <Text key=\"pause.title\"></Text>\n"
                    "  <Text key=\"level.title\">Level {0}</Text>\n"
                    "  <Text key=\"debrief.distance\">{0}, Spur {1}, {2} px</Text>\n"
                    "</Strings>\n",
                    "Strings/de.xml:2: field 'pause.title': the text is empty"}));

// The first table is well formed but names no language; the second leaves its tags open. Both
// throw instead of adding to Problems.
TEST(TextsTest, AMalformedTableIsRefusedWithItsLine) {
  Texts texts;
  EXPECT_THROW(texts.Read("Strings/de.xml", "<Strings name=\"Deutsch\">\n</Strings>\n"), DataError);
  EXPECT_THROW(texts.Read("Strings/de.xml", "<Strings language=\"de\" name=\"Deutsch\">\n<Text key=\"a\">\n"), DataError);
}

}  // namespace
}  // namespace lh
