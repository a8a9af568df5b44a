// The default data folder follows SDL's pref path, and stays sane when the environment is not.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/DefaultDataFolder.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

/// Placeholders in the case table: "<tmp>" is the test's own folder, nullptr means unset.
struct FolderCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  // Expanded like the inputs before it is compared.
  const char* expected;
};
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class DefaultDataFolderTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  // Values are saved in the order of kVariables, so TearDown can pair them by index. An unset
  // variable is kept as nullopt, apart from one set to an empty string.
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }
  // Replaces the five characters of "<tmp>" only at the start of the text; "relative/data" and ""
  // come back unchanged.
  std::string Expand(const char* text) const {
    std::string result = text;
    if (result.rfind("<tmp>", 0) == 0) result.replace(0, 5, folder_.Path().string());
    return result;
  }
  // Null removes the variable while "" sets it to empty, which keeps XdgUnset and XdgEmpty two
  // different cases.
  void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, Expand(value).c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "HOME", "TMPDIR"};
  test::TempFolder folder_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_P(DefaultDataFolderTest, PicksAndMakesTheFolder) {
  const FolderCase& c = GetParam();
  Set("XDG_DATA_HOME", c.xdgDataHome);
  Set("HOME", c.home);
  // Points the temporary folder inside the test's own, so the cases without a home leave nothing
  // elsewhere. It is created before the call, so the fallback has an existing folder to build on.
  Set("TMPDIR", "<tmp>/temporary");
  fs::create_directories(Expand("<tmp>/temporary"));

  const fs::path folder = DefaultDataFolder();
  EXPECT_EQ(folder, fs::path(Expand(c.expected)));
  // The test creates only the temporary folder, so this shows that DefaultDataFolder makes the
  // folder it returns.
  EXPECT_TRUE(fs::is_directory(folder));
}

// A relative or empty XDG_DATA_HOME counts as unset and HOME decides; with HOME unset or empty as
// well, TMPDIR does.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataFolderTest,
    ::testing::Values(
        FolderCase{"XdgSet", "<tmp>/xdg", "<tmp>/home", "<tmp>/xdg/Lanehold/Lanehold"},
        FolderCase{"XdgUnset", nullptr, "<tmp>/home", "<tmp>/home/.local/share/Lanehold/Lanehold"},
        FolderCase{"XdgEmpty", "", "<tmp>/home", "<tmp>/home/.local/share/Lanehold/Lanehold"},
        FolderCase{"XdgRelative", "relative/data", "<tmp>/home", "<tmp>/home/.local/share/Lanehold/Lanehold"},
        FolderCase{"NoHome", nullptr, nullptr, "<tmp>/temporary/Lanehold/Lanehold"},
        FolderCase{"EmptyHomeAndXdg", "", "", "<tmp>/temporary/Lanehold/Lanehold"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
