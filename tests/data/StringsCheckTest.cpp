// The check of the player's texts in a resource folder, as `lanehold --check-data DIR` and the
// game's start run it: a key one language lacks, a key a template names that no table has, a
// character a font cannot draw and a translation wider than its label are each named with file,
// line and key; the shipped tables pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DataCheck.h"
#include "data/StringsCheck.h"
#include "engine/core/Resources.h"
#include "tests/data/ResourceCopy.h"

namespace lh::test {
namespace {

/// The line of the first `text` in the resource (1-based), 0 when it has none.
int LineOf(const ResourceCopy& copy, std::string_view resource, const std::string& text) {
  const std::string all = copy.Read(resource);
  const size_t at = all.find(text);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

void Replace(const ResourceCopy& copy, std::string_view resource, const std::string& from, const std::string& to) {
  std::string text = copy.Read(resource);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  copy.Write(resource, text);
}

TEST(StringsCheck, ShippedTablesHaveEveryKeyAndEveryGlyph) {
  const Resources resources(ResourceFolder());
  for (const auto& problems : {StringsCheck::Run(resources), StringsCheck::Glyphs(resources), StringsCheck::Fit(resources)}) {
    for (const DataError& problem : problems) ADD_FAILURE() << problem.what();
  }
}

TEST(StringsCheck, AKeyMissingFromOneLanguageFailsTheDataCheck) {
  ResourceCopy copy;
  const int englishLine = LineOf(copy, "Strings/en", "key=\"pause.resume\"");
  const std::string spanish = copy.Read("Strings/es");
  const size_t from = spanish.find("  <Text key=\"pause.resume\"");
  ASSERT_NE(from, std::string::npos);
  Replace(copy, "Strings/es", spanish.substr(from, spanish.find('\n', from) + 1 - from), "");
  const auto problems = DataCheck::Run(Resources(copy.Path()));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].File(), copy.File("Strings/es").string());
  EXPECT_EQ(problems[0].Line(), LineOf(copy, "Strings/es", "<Strings"));
  EXPECT_EQ(problems[0].Field(), "pause.resume");
  EXPECT_NE(std::string(problems[0].what()).find("has it at line " + std::to_string(englishLine)), std::string::npos)
      << problems[0].what();
}

TEST(StringsCheck, AKeyATemplateNamesMustBeInTheEnglishTable) {
  ResourceCopy copy;
  const std::string pause = "Templates/UI/Dialogs/PauseGame";
  Replace(copy, pause, "textKey=\"pause.menu\"", "textKey=\"pause.menuu\"");
  const auto problems = StringsCheck::Run(Resources(copy.Path()));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].File(), copy.File(pause).string());
  EXPECT_EQ(problems[0].Line(), LineOf(copy, pause, "pause.menuu"));
  EXPECT_EQ(problems[0].Field(), "textKey");
}

TEST(StringsCheck, ACharacterTheFontsCannotDrawIsReported) {
  ResourceCopy copy;
  // Japanese is not in the shipped fonts.
  Replace(copy, "Strings/de", ">Pause<", ">一時停止<");
  const int line = LineOf(copy, "Strings/de", "一時停止");
  const auto problems = StringsCheck::Glyphs(Resources(copy.Path()));
  // One problem per font of the folder.
  ASSERT_EQ(problems.size(), Resources(copy.Path()).ListTree("Fonts", ".ttf").size());
  for (const DataError& problem : problems) {
    EXPECT_EQ(problem.File(), copy.File("Strings/de").string());
    EXPECT_EQ(problem.Line(), line);
    EXPECT_EQ(problem.Field(), "pause.title");
    EXPECT_NE(std::string(problem.what()).find("cannot draw U+4E00"), std::string::npos) << problem.what();
  }
}

TEST(StringsCheck, ATranslationWiderThanItsLabelIsReported) {
  ResourceCopy copy;
  // The energy dialog's message is one line of 440 px.
  Replace(copy, "Strings/de", ">Lade deine Energie auf<", ">Fülle deine Energie wieder auf, damit du spielen kannst<");
  const std::string dialog = "Templates/UI/Dialogs/FillEnergyDialog";
  const auto problems = StringsCheck::Fit(Resources(copy.Path()));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].File(), copy.File(dialog).string());
  EXPECT_EQ(problems[0].Line(), LineOf(copy, dialog, "fillEnergy.message"));
  EXPECT_EQ(problems[0].Field(), "fillEnergy.message");
  EXPECT_NE(std::string(problems[0].what()).find("the de text"), std::string::npos) << problems[0].what();
}

}  // namespace
}  // namespace lh::test
