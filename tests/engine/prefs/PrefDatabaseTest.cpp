// Opening never fails: damaged files are set aside, unreadable rows are skipped, and without a
// usable folder the preferences live in memory.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/RawPrefsFile.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the bytes can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for both reading and writing keeps the existing content, where writing alone would
// truncate it. The file must already exist, since this mode does not create one.
void WriteAt(const fs::path& file, std::streamoff offset, const std::string& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// rfind with position 0 can match only at the start of the name, so it is a prefix test. The
// folder's order is unspecified, so callers should not rely on which copy comes first.
std::vector<fs::path> AsideCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class PrefDatabaseTest : public ::testing::Test {
 protected:
  // Every test starts from a committed store. The local Preferences is destroyed at the end of
  // SetUp, before a test edits or damages the file.
  void SetUp() override {
    unsetenv(PrefSecret::kEnvironmentVariable);
    Preferences preferences(folder_.Path());
    for (int i = 0; i < 200; ++i) preferences.Plain().SetInt("isTutorialDone_" + std::to_string(i), 1);
    preferences.Plain().SetInt("isSoundOn", 0);
    preferences.Protected().SetInt("Gem", 40);
    ASSERT_TRUE(preferences.Save());
  }
  fs::path DatabaseFile() const { return folder_.Path() / PrefDatabase::kFileName; }

  test::TempFolder folder_;
};

struct Damage {
  const char* name;
  void (*spoil)(const fs::path& file);
};
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public PrefDatabaseTest, public ::testing::WithParamInterface<Damage> {};

// Spoils the saved file, opens it to get an empty but persistent store, then opens it again to see
// that the new save held and that the damage is not reported a second time.
TEST_P(DamagedFileTest, IsSetAsideUntouchedAndAFreshStoreWorks) {
  GetParam().spoil(DatabaseFile());
  // Taken before Preferences opens the file, as this is what the set-aside copy must match byte
  // for byte.
  const std::string damaged = ReadAll(DatabaseFile());
  {
    test::LogCapture log;
    Preferences preferences(folder_.Path());
    EXPECT_TRUE(preferences.Persistent());
    EXPECT_FALSE(preferences.Plain().HasKey("isSoundOn"));
    EXPECT_FALSE(preferences.Protected().HasKey("Gem"));
    EXPECT_TRUE(log.Contains(DatabaseFile().string()));
    preferences.Plain().SetInt("isSoundOn", 1);
    EXPECT_TRUE(preferences.Save());
  }
  const auto copies = AsideCopies(folder_.Path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadAll(copies[0]), damaged);

  test::LogCapture log;
  Preferences reopened(folder_.Path());
  EXPECT_EQ(reopened.Plain().GetInt("isSoundOn"), 1);
  EXPECT_TRUE(log.Warnings().empty());
}

// TablePagesGarbled leaves the first 4096 bytes as they were, so the start of the file still looks
// right and the damage lies further in. A 12288-byte file would get 8192 garbled bytes and keep
// its size. The file must be longer than 4096 bytes, or the unsigned subtraction would wrap.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "these are not preferences"; }},
        Damage{"HeaderOverwritten", [](const fs::path& file) { WriteAt(file, 0, std::string(100, 'x')); }},
        Damage{"TablePagesGarbled",
               [](const fs::path& file) { WriteAt(file, 4096, std::string(fs::file_size(file) - 4096, '\xa5')); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadRow {
  const char* name;
  const char* edit;
};
void PrintTo(const BadRow& c, std::ostream* out) { *out << c.name; }

class BadPlainRowTest : public PrefDatabaseTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadPlainRowTest, IsLoggedWithItsKeyAndReadsAsAbsent) {
  // The temporary is destroyed at the end of this statement, so the raw access is over before
  // Preferences opens the file.
  test::RawPrefsFile(DatabaseFile()).Exec(GetParam().edit);
  test::LogCapture log;
  Preferences preferences(folder_.Path());
  EXPECT_FALSE(preferences.Plain().HasKey("isSoundOn"));
  // The saved value was 0, so a default of -1 tells an absent row from one that was still read.
  // The next line checks that a neighbouring row survives.
  EXPECT_EQ(preferences.Plain().GetInt("isSoundOn", -1), -1);
  EXPECT_EQ(preferences.Plain().GetInt("isTutorialDone_3"), 1);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("isSoundOn"), std::string::npos);
  EXPECT_NE(log.Warnings()[0].find(DatabaseFile().string()), std::string::npos);
}

// 4294967296 is 2^32, which cut to 32 bits would become 0, the very value saved before; it has to
// be refused by range, not shortened. The edits to `kind` leave the value alone, so there the row
// fails on its kind.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadPlainRowTest,
    ::testing::Values(BadRow{"IntTooLarge", "UPDATE plain SET value = 4294967296 WHERE key = 'isSoundOn'"},
                      BadRow{"BlobValue", "UPDATE plain SET value = x'01' WHERE key = 'isSoundOn'"},
                      BadRow{"UnknownKind", "UPDATE plain SET kind = 7 WHERE key = 'isSoundOn'"},
                      BadRow{"KindDisagrees", "UPDATE plain SET kind = 1 WHERE key = 'isSoundOn'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefDatabaseFolderTest, WithoutAUsableFolderThePreferencesLiveInMemory) {
  unsetenv(PrefSecret::kEnvironmentVariable);
  test::TempFolder folder;
  // A regular file stands where a parent folder is needed, so "file/data" cannot be created
  // whatever rights the test runs with.
  const fs::path notAFolder = folder.Path() / "file";
  std::ofstream(notAFolder) << "x";

  test::LogCapture log;
  Preferences preferences(notAFolder / "data");
  EXPECT_FALSE(preferences.Persistent());
  EXPECT_FALSE(log.Warnings().empty());
  preferences.Plain().SetInt("isSoundOn", 0);
  preferences.Protected().SetInt("Gem", 3);
  // Save succeeds in memory too, so a caller that needs to know whether values outlive the process
  // must ask Persistent.
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(preferences.Plain().GetInt("isSoundOn", -1), 0);
  EXPECT_EQ(preferences.Protected().GetInt("Gem"), 3);
}

TEST(PrefDatabaseFolderTest, MakesAMissingFolder) {
  unsetenv(PrefSecret::kEnvironmentVariable);
  test::TempFolder folder;
  // Neither "a" nor "b" exists, so both levels have to be made. The inner scope ends the first
  // store before the last line reads the value back through a new one.
  const fs::path nested = folder.Path() / "a" / "b";
  {
    Preferences preferences(nested);
    EXPECT_TRUE(preferences.Persistent());
    preferences.Plain().SetString("rated", "true");
    EXPECT_TRUE(preferences.Save());
  }
  EXPECT_EQ(Preferences(nested).Plain().GetString("rated"), "true");
}

}  // namespace
}  // namespace lh
