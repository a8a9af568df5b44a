// The protected store: edited rows read as absent and reach the tamper handler; a lost secret
// starts the store empty instead.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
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

// Checks how the protected store reacts when its rows or its secret change while it is closed. The
// fixture saves known values and closes; a test then alters the database through Edit(), or the
// key file or the environment variable, and Open() starts on the same folder. One bad row under
// the right secret counts as tampering, listed in TamperedKeys() until it is removed or rewritten.
// A secret that fits none of the rows does not count as tampering, so the handler must stay
// silent. Several tests also check that the log names no key, value or secret.
constexpr int kGems = 734219;
constexpr int kStars = 7;
constexpr const char* kStamp = "2026-01-05 10:00:00";
// 64 hex digits, the length a secret needs in this form, and different from the secret in the
// fixture's key file.
constexpr const char* kKeyA = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// Looks at the top level of the folder only, in no particular order. rfind() with position 0 can
// match only at the start of the name, which makes it a prefix test.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class ProtectedPrefStoreTest : public ::testing::Test {
 protected:
  // The bundle is local, so it is closed when SetUp() returns and a test can alter the files
  // before the first Open().
  void SetUp() override {
    unsetenv(PrefSecret::kEnvironmentVariable);
    Preferences preferences(folder_.Path());
    preferences.Protected().SetInt("Gem", kGems);
    preferences.Protected().SetInt("Star", kStars);
    preferences.Protected().SetString("lastTimeInGame", kStamp);
    preferences.Protected().SetInt("TimesPlay", 3);  // two keys of one length, so a tag that
    preferences.Protected().SetInt("MaxEnergy", 5);  // left the key out would fit both
    preferences.Plain().SetInt("isSoundOn", 1);
    ASSERT_TRUE(preferences.Save());
  }
  // The environment belongs to the whole process: a secret set by one test would otherwise reach
  // the next.
  void TearDown() override { unsetenv(PrefSecret::kEnvironmentVariable); }

  fs::path DatabaseFile() const { return folder_.Path() / PrefDatabase::kFileName; }
  // The raw connection is a temporary that ends with the statement. Tests call this before Open(),
  // so that the store meets the edit as it starts.
  void Edit(const std::string& sql) { test::RawPrefsFile(DatabaseFile()).Exec(sql); }
  // emplace() destroys an earlier bundle first. The reference, and any store taken from it, is
  // good until Close() or the next Open().
  Preferences& Open() { return preferences_.emplace(folder_.Path()); }
  void Close() { preferences_.reset(); }

  /// True when a logged line, outside the folder's own path, contains `text`.
  bool LogMentions(const test::LogCapture& log, const std::string& text) const {
    // Taken by value, since the folder's path is cut out of the line. The search repeats until no
    // copy of the path is left, as a temporary folder's name could contain `text` by chance.
    for (std::string line : log.Warnings()) {
      for (std::size_t at; (at = line.find(folder_.Path().string())) != std::string::npos;) {
        line.erase(at, folder_.Path().string().size());
      }
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  test::TempFolder folder_;
  std::optional<Preferences> preferences_;
};

struct TamperCase {
  const char* name;
  const char* edit;
  const char* key;  ///< the key whose row the edit spoils
};
void PrintTo(const TamperCase& c, std::ostream* out) { *out << c.name; }

class TamperTest : public ProtectedPrefStoreTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperTest, SpoiledRowReadsAsAbsentAndIsReportedWithoutItsKeyInTheLog) {
  const TamperCase& c = GetParam();
  Edit(c.edit);
  test::LogCapture log;
  ProtectedPrefStore& prefs = Open().Protected();

  EXPECT_FALSE(prefs.HasKey(c.key));
  // Both getters are tried, so a row whose kind was changed cannot slip through as the other kind.
  EXPECT_EQ(prefs.GetInt(c.key, -1), -1);
  EXPECT_EQ(prefs.GetString(c.key, "none"), "none");
  EXPECT_EQ(prefs.TamperedKeys(), std::vector<std::string>{c.key});

  std::vector<std::string> reported;
  // The bad row was found before any handler was set, so SetTamperHandler() itself delivers the
  // report, and `reported` is filled when it returns.
  prefs.SetTamperHandler([&](const std::string& key) { reported.push_back(key); });
  EXPECT_EQ(reported, std::vector<std::string>{c.key});

  // The rows nobody touched still read.
  for (const char* key : {"Gem", "Star", "lastTimeInGame"}) {
    // MaxEnergy is not among the keys tried, because the RowRenamed case takes its row away.
    if (std::string(key) != c.key) {
      EXPECT_TRUE(prefs.HasKey(key)) << key;
    }
  }
  EXPECT_FALSE(log.Warnings().empty());
  EXPECT_FALSE(LogMentions(log, c.key));
  // 734219 is unusual enough that finding it in a warning would mean a leaked value, not a
  // coincidence.
  EXPECT_FALSE(LogMentions(log, std::to_string(kGems)));
}

// The copied and the renamed row both put MaxEnergy's genuine tag under TimesPlay, a name of the
// same nine letters, so only a tag that covers the key exposes them. KindChanged keeps the digits
// 734219 but stores them as text, which a tag over the digits alone would still fit. TagShortened
// leaves 31 of 32 correct bytes, which a comparison limited to the stored length would accept.
INSTANTIATE_TEST_SUITE_P(
    Edits, TamperTest,
    ::testing::Values(
        TamperCase{"EditedInt", "UPDATE protected SET value = 999999 WHERE key = 'Gem'", "Gem"},
        TamperCase{"EditedText", "UPDATE protected SET value = '2020-01-01 00:00:00' WHERE key = 'lastTimeInGame'",
                   "lastTimeInGame"},
        TamperCase{"KindChanged", "UPDATE protected SET kind = 1, value = '734219' WHERE key = 'Gem'", "Gem"},
        TamperCase{"RowOfAnotherKeyCopied",
                   "UPDATE protected SET (kind, value, tag) = "
                   "(SELECT kind, value, tag FROM protected WHERE key = 'MaxEnergy') WHERE key = 'TimesPlay'",
                   "TimesPlay"},
        TamperCase{"RowRenamed",
                   "DELETE FROM protected WHERE key = 'TimesPlay';"
                   "UPDATE protected SET key = 'TimesPlay' WHERE key = 'MaxEnergy'",
                   "TimesPlay"},
        TamperCase{"TagZeroed", "UPDATE protected SET tag = zeroblob(32) WHERE key = 'Star'", "Star"},
        TamperCase{"TagShortened", "UPDATE protected SET tag = substr(tag, 1, 31) WHERE key = 'Star'", "Star"},
        TamperCase{"TagRemoved", "UPDATE protected SET tag = NULL WHERE key = 'Gem'", "Gem"},
        TamperCase{"NotAValue", "UPDATE protected SET value = x'00ff' WHERE key = 'Gem'", "Gem"},
        TamperCase{"RowAddedByHand",
                   "INSERT INTO protected(key, kind, value, tag) VALUES('LastLevel', 0, 40, zeroblob(32))",
                   "LastLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectedPrefStoreTest, EachTamperedKeyIsReportedOnceWhicheverHandlerListens) {
  // Gem becomes 734220 and Star 8 while their tags stay as they were, so both rows fail.
  Edit("UPDATE protected SET value = value + 1 WHERE key IN ('Gem', 'Star')");
  ProtectedPrefStore& prefs = Open().Protected();
  std::vector<std::string> first, second;
  prefs.SetTamperHandler([&](const std::string& key) { first.push_back(key); });
  prefs.SetTamperHandler([&](const std::string& key) { second.push_back(key); });
  // The first handler received both reports while it was being set, which leaves none for the
  // second.
  EXPECT_EQ(first, (std::vector<std::string>{"Gem", "Star"}));
  EXPECT_TRUE(second.empty());
}

TEST_F(ProtectedPrefStoreTest, RemoveTamperedLetsTheNextStartRunClean) {
  Edit("UPDATE protected SET value = 5 WHERE key = 'Star'");
  {
    ProtectedPrefStore& prefs = Open().Protected();
    prefs.SetInt("Gem", kGems + 1);  // a pending change that RemoveTampered does not commit
    // The handler is where the game reacts; removing from inside it is allowed.
    prefs.SetTamperHandler([&](const std::string&) { EXPECT_TRUE(prefs.RemoveTampered()); });
    // The handler ran inside SetTamperHandler(), so the bad row is already gone here.
    EXPECT_TRUE(prefs.TamperedKeys().empty());
    // Closes without a save, which drops the pending Gem. `prefs` refers to a destroyed store from
    // here on.
    Close();
  }
  ProtectedPrefStore& prefs = Open().Protected();
  EXPECT_TRUE(prefs.TamperedKeys().empty());
  EXPECT_FALSE(prefs.HasKey("Star"));
  // Still 734219, not 734220: RemoveTampered() committed the removal alone.
  EXPECT_EQ(prefs.GetInt("Gem"), kGems);
  // Asked of the database directly, since HasKey() would also say no to a bad row that was still
  // there.
  EXPECT_EQ(test::RawPrefsFile(DatabaseFile()).Query("SELECT count(*) FROM protected WHERE key = 'Star'"), "0");
}

TEST_F(ProtectedPrefStoreTest, WritingATamperedKeyReplacesTheBadRow) {
  Edit("UPDATE protected SET value = 5 WHERE key = 'Star'");
  {
    ProtectedPrefStore& prefs = Open().Protected();
    prefs.SetInt("Star", 2);
    // The write clears the mark at once, before any save.
    EXPECT_TRUE(prefs.TamperedKeys().empty());
    EXPECT_TRUE(prefs.Save());
    Close();
  }
  ProtectedPrefStore& prefs = Open().Protected();
  EXPECT_TRUE(prefs.TamperedKeys().empty());
  EXPECT_EQ(prefs.GetInt("Star"), 2);
}

TEST_F(ProtectedPrefStoreTest, KeyFileIsPrivateAndHoldsOnlyTheSecret) {
  const fs::path keyFile = folder_.Path() / PrefSecret::kFileName;
  struct stat info {};
  ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The exact size rules out a header, a line end or any other addition to the secret.
  EXPECT_EQ(info.st_size, static_cast<off_t>(PrefSecret::kSize));
  // The final dot matches names built on prefs.key, such as a copy set aside, but not a file
  // called just prefs.key.
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.key.").empty());
}

TEST_F(ProtectedPrefStoreTest, ValuesSignedWithAnotherSecretStartEmptyAndAreKeptAside) {
  // With the key file gone the next start gets a new secret, and none of the five saved rows fits
  // it.
  fs::remove(folder_.Path() / PrefSecret::kFileName);
  bool fired = false;
  {
    test::LogCapture log;
    Preferences& preferences = Open();
    preferences.Protected().SetTamperHandler([&](const std::string&) { fired = true; });
    EXPECT_FALSE(preferences.Protected().HasKey("Gem"));
    EXPECT_EQ(preferences.Plain().GetInt("isSoundOn"), 1);
    EXPECT_FALSE(LogMentions(log, "Gem"));
    // One warning for the whole store, not one for each of its rows.
    EXPECT_EQ(log.Warnings().size(), 1u);
    preferences.Protected().SetInt("Gem", 3);
    EXPECT_TRUE(preferences.Save());
    Close();
  }
  EXPECT_FALSE(fired);

  const auto copies = FilesStartingWith(folder_.Path(), "prefs.db.otherkey-");
  // An ASSERT, because copies[0] below needs the element to exist.
  ASSERT_EQ(copies.size(), 1u);
  // The copy keeps the old value, although the live store has since saved Gem as 3.
  EXPECT_EQ(test::RawPrefsFile(copies[0]).Query("SELECT value FROM protected WHERE key = 'Gem'"),
            std::to_string(kGems));

  // The new secret is now the install's: a further start reads what it wrote.
  test::LogCapture log;
  EXPECT_EQ(Open().Protected().GetInt("Gem"), 3);
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ProtectedPrefStoreTest, TheEnvironmentSecretOverridesTheKeyFile) {
  setenv(PrefSecret::kEnvironmentVariable, kKeyA, 1);
  {
    Preferences& preferences = Open();
    EXPECT_FALSE(preferences.Protected().HasKey("Gem"));  // signed with the file's secret
    preferences.Protected().SetInt("Gem", 11);
    EXPECT_TRUE(preferences.Save());
    Close();
  }
  // Without the key file the override alone reads them back.
  fs::remove(folder_.Path() / PrefSecret::kFileName);
  EXPECT_EQ(Open().Protected().GetInt("Gem"), 11);
  Close();
  // A start that takes its secret from the environment must not create a key file.
  EXPECT_FALSE(fs::exists(folder_.Path() / PrefSecret::kFileName));
}

class BadEnvironmentSecretTest : public ProtectedPrefStoreTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(BadEnvironmentSecretTest, IsIgnoredForTheKeyFileWithoutBeingLogged) {
  setenv(PrefSecret::kEnvironmentVariable, GetParam().c_str(), 1);
  test::LogCapture log;
  // The real value comes back, so the rows were checked with the key file's secret and not treated
  // as signed by another.
  EXPECT_EQ(Open().Protected().GetInt("Gem"), kGems);
  ASSERT_EQ(log.Warnings().size(), 1u);
  // The rejected text may be a real secret with one slip in it, so the warning must not quote it.
  EXPECT_FALSE(LogMentions(log, GetParam()));
}

// In order: 63 digits, 65 digits, 64 characters ending in a letter that is not hex, and 64
// characters with a blank near the end. The last has the right length and would pass a parser that
// skips blanks, as strtol() does.
INSTANTIATE_TEST_SUITE_P(Texts, BadEnvironmentSecretTest,
                         ::testing::Values(std::string(kKeyA).substr(1), std::string(kKeyA) + "0",
                                           std::string(kKeyA).substr(1) + "g",
                                           std::string(kKeyA).substr(2) + " 0"));

// `spoil` is a plain function pointer, so the lambdas given for it cannot capture anything; the
// path is all they get.
struct KeyFileDamage {
  const char* name;
  void (*spoil)(const fs::path& keyFile);
};
void PrintTo(const KeyFileDamage& c, std::ostream* out) { *out << c.name; }

class UnreadableKeyFileTest : public ProtectedPrefStoreTest,
                              public ::testing::WithParamInterface<KeyFileDamage> {};

TEST_P(UnreadableKeyFileTest, IsSetAsideAndTheProtectedValuesStartEmpty) {
  const fs::path keyFile = folder_.Path() / PrefSecret::kFileName;
  // Done while no bundle is open, so the damage is first met by Open() below.
  GetParam().spoil(keyFile);
  bool fired = false;
  {
    test::LogCapture log;
    Preferences& preferences = Open();
    preferences.Protected().SetTamperHandler([&](const std::string&) { fired = true; });
    EXPECT_FALSE(preferences.Protected().HasKey("Gem"));
    EXPECT_EQ(preferences.Plain().GetInt("isSoundOn"), 1);
    EXPECT_FALSE(log.Warnings().empty());
    preferences.Protected().SetInt("Star", 1);
    EXPECT_TRUE(preferences.Save());
    Close();
  }
  // Rows that cannot be checked for want of their secret are not reported as tampered.
  EXPECT_FALSE(fired);
  EXPECT_EQ(FilesStartingWith(folder_.Path(), "prefs.key.unreadable-").size(), 1u);
  // SetUp() stored 7, so reading 1 shows that the replacement secret was kept and signs across
  // restarts.
  EXPECT_EQ(Open().Protected().GetInt("Star"), 1);
}

// The first two are readable files of the wrong length, 5 bytes in all and 5 bytes too many, so
// the size has to be checked exactly. The third exists under the right name but cannot be read as
// a file.
INSTANTIATE_TEST_SUITE_P(
    Damage, UnreadableKeyFileTest,
    ::testing::Values(KeyFileDamage{"TooShort",
                                    [](const fs::path& file) { fs::resize_file(file, 5); }},
                      KeyFileDamage{"TooLong",
                                    [](const fs::path& file) {
                                      std::ofstream(file, std::ios::app) << "extra";
                                    }},
                      KeyFileDamage{"AFolder",
                                    [](const fs::path& file) {
                                      // The file has to go first, as a folder cannot be created
                                      // where a file of that name stands.
                                      fs::remove(file);
                                      fs::create_directory(file);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
