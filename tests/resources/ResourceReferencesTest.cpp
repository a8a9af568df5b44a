// Every resource the shipped templates, scenes and tables lead the game to must be in the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ResourceReferences.h"
#include "engine/core/Resources.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

TEST(ResourceReferencesTest, EveryNamedResourceOfTheShippedGameExists) {
  const auto problems = ResourceReferences::Check(Resources(ResourceFolder()));
  // ADD_FAILURE lets the test go on, so one run lists every problem and not just the first.
  for (const auto& p : problems) ADD_FAILURE() << p.what();
}

TEST(ResourceReferencesTest, AMissingPictureIsReportedWithItsFileAndLine) {
  TempFolder folder;
  const auto root = folder.Path();
  std::filesystem::create_directories(root / "Templates/UI");
  std::filesystem::create_directories(root / "Textures/UI");
  std::ofstream(root / "Textures/UI/present.png") << "png";
  std::ofstream(root / "Templates/UI/Card.xml") << "<Entity name=\"Card\">\n"
                                                  "  <SpriteRenderer sprite=\"Textures/UI/present\"/>\n"
                                                  "  <SpriteRenderer sprite=\"Textures/UI/missing\"/>\n"
                                                  "</Entity>\n";
  const auto problems = ResourceReferences::Check(Resources(root));
  std::vector<std::string> messages;
  for (const auto& p : problems) {
    // This folder holds little besides the card, so problems reported for other files are left out
    // of the count.
    if (p.File().find("Card.xml") != std::string::npos) messages.push_back(p.what());
  }
  // Exactly one message also shows that the present picture raised none, and guards the index
  // below.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Card.xml:3: field 'sprite': no resource at Textures/UI/missing"), std::string::npos)
      << messages[0];
}

}  // namespace
}  // namespace lh::test
