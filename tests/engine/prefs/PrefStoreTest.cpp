// What both stores promise alike: values by key and kind, kept across restarts once saved.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <optional>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/RawPrefsFile.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

// Runs one set of typed tests against both stores, then two ordinary tests of the Preferences
// bundle that hands them out. The fixture opens a bundle on a temporary folder; tests write
// through Prefs(), commit with Save() and call Reopen() to see what reached the disk. StoreOf
// picks the store by type, so a typed test body stays the same for either. Reopen() destroys the
// bundle, so a reference taken from Prefs() before it must be fetched again afterwards.
template <class Store>
Store& StoreOf(Preferences& preferences);
// The primary template has no body, so a store type without its own specialisation fails to build
// instead of testing the wrong store.
template <>
PrefStore& StoreOf(Preferences& preferences) {
  return preferences.Plain();
}
template <>
ProtectedPrefStore& StoreOf(Preferences& preferences) {
  return preferences.Protected();
}

template <class Store>
class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A secret left in the environment would be used in place of the key file, and the result
    // would depend on the machine.
    unsetenv(PrefSecret::kEnvironmentVariable);
    preferences_.emplace(folder_.Path());
  }
  Store& Prefs() { return StoreOf<Store>(*preferences_); }
  // Stands in for a restart: the old bundle goes before the new one opens the same folder, and
  // nothing is saved on the way.
  void Reopen() {
    preferences_.reset();
    preferences_.emplace(folder_.Path());
  }

  // Declared before the bundle and so destroyed after it: the bundle closes while its folder
  // object still exists.
  test::TempFolder folder_;
  std::optional<Preferences> preferences_;
};

using StoreKinds = ::testing::Types<PrefStore, ProtectedPrefStore>;
TYPED_TEST_SUITE(PrefStoreTest, StoreKinds);

TYPED_TEST(PrefStoreTest, SavedValuesSurviveReopen) {
  // The fixture is a template that depends on the store type, so its members are found only
  // through `this->`.
  auto& prefs = this->Prefs();
  prefs.SetInt("Gem", 125);
  prefs.SetInt("lowest", INT_MIN);
  prefs.SetInt("highest", INT_MAX);
  prefs.SetInt("zero", 0);
  prefs.SetString("lastTimeInGame", "2026-01-05 10:00:00");
  prefs.SetString("empty", "");
  // The length is given because the text holds a NUL: 'a', NUL, 'b' and 0xff are four bytes, and
  // without the count the string would end after "a".
  prefs.SetString("bytes", std::string("a\0b\xff", 4));
  EXPECT_TRUE(prefs.Save());
  this->Reopen();

  auto& reopened = this->Prefs();
  EXPECT_EQ(reopened.GetInt("Gem"), 125);
  EXPECT_EQ(reopened.GetInt("lowest"), INT_MIN);
  EXPECT_EQ(reopened.GetInt("highest"), INT_MAX);
  EXPECT_TRUE(reopened.HasKey("zero"));
  // The default of 7 differs from the stored 0, so a lost row cannot pass for a zero.
  EXPECT_EQ(reopened.GetInt("zero", 7), 0);
  EXPECT_EQ(reopened.GetString("lastTimeInGame"), "2026-01-05 10:00:00");
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("empty", "x"), "");
  EXPECT_EQ(reopened.GetString("bytes"), std::string("a\0b\xff", 4));
}

TYPED_TEST(PrefStoreTest, AbsentKeysGiveTheDefault) {
  auto& prefs = this->Prefs();
  EXPECT_FALSE(prefs.HasKey("Star"));
  EXPECT_EQ(prefs.GetInt("Star"), 0);
  EXPECT_EQ(prefs.GetInt("Star", -1), -1);
  EXPECT_EQ(prefs.GetString("rated"), "");
  EXPECT_EQ(prefs.GetString("rated", "false"), "false");
}

TYPED_TEST(PrefStoreTest, ChangesAfterTheLastSaveAreLostOnReopen) {
  auto& prefs = this->Prefs();
  prefs.SetInt("Energy", 3);
  prefs.SetString("DateTimeGetReward", "2026-01-05 10:15:00");
  ASSERT_TRUE(prefs.Save());
  // One change of each sort stays unsaved: an overwrite, a new key and a delete. After the reopen
  // Energy must be 3 again, not 4.
  prefs.SetInt("Energy", 4);
  prefs.SetInt("TimesPlay", 1);
  prefs.DeleteKey("DateTimeGetReward");
  this->Reopen();

  auto& reopened = this->Prefs();
  EXPECT_EQ(reopened.GetInt("Energy"), 3);
  EXPECT_FALSE(reopened.HasKey("TimesPlay"));
  EXPECT_EQ(reopened.GetString("DateTimeGetReward"), "2026-01-05 10:15:00");
}

TYPED_TEST(PrefStoreTest, AKeyHoldsOneKindAndTheOtherReplacesIt) {
  auto& prefs = this->Prefs();
  prefs.SetInt("isClickedRating", 1);
  prefs.SetString("isClickedRating", "1");
  prefs.SetString("rated", "true");
  prefs.SetInt("rated", 5);
  ASSERT_TRUE(prefs.Save());
  this->Reopen();

  auto& reopened = this->Prefs();
  // The text "1" is not turned into a number: asking for the other kind gives the default, here
  // -1.
  EXPECT_EQ(reopened.GetInt("isClickedRating", -1), -1);
  EXPECT_EQ(reopened.GetString("isClickedRating"), "1");
  EXPECT_EQ(reopened.GetInt("rated"), 5);
  EXPECT_EQ(reopened.GetString("rated", "none"), "none");
}

TYPED_TEST(PrefStoreTest, DeletesAreSavedLikeWrites) {
  auto& prefs = this->Prefs();
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.SetInt("c", 3);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  ASSERT_TRUE(prefs.Save());
  this->Reopen();
  EXPECT_FALSE(this->Prefs().HasKey("a"));
  EXPECT_EQ(this->Prefs().GetInt("b"), 2);

  // Everything goes, and a key set after the clear stays.
  this->Prefs().DeleteAll();
  // Set after the clear but before the save, so the save must apply the clear first; the other way
  // round, c would vanish with b.
  this->Prefs().SetInt("c", 30);
  EXPECT_FALSE(this->Prefs().HasKey("b"));
  ASSERT_TRUE(this->Prefs().Save());
  this->Reopen();
  EXPECT_FALSE(this->Prefs().HasKey("b"));
  EXPECT_EQ(this->Prefs().GetInt("c"), 30);
}

// A key deleted and written again between two saves, or written and deleted, ends as its last
// change said; a key written back to its old value after a saved delete is stored again.
TYPED_TEST(PrefStoreTest, TheLastChangeOfAKeyBeforeASaveIsWhatIsStored) {
  auto& prefs = this->Prefs();
  prefs.SetInt("Gem", 1);
  prefs.SetInt("Star", 2);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteKey("Gem");
  prefs.SetInt("Gem", 5);
  prefs.SetInt("fresh", 3);
  prefs.DeleteKey("fresh");
  prefs.DeleteKey("Star");
  ASSERT_TRUE(prefs.Save());
  // Same value as before the delete: a save that compared it with a stale copy would skip the
  // write, and Star would read -1 below.
  prefs.SetInt("Star", 2);
  prefs.DeleteKey("neverHeld");
  ASSERT_TRUE(prefs.Save());
  this->Reopen();
  EXPECT_EQ(this->Prefs().GetInt("Gem"), 5);
  EXPECT_FALSE(this->Prefs().HasKey("fresh"));
  EXPECT_EQ(this->Prefs().GetInt("Star", -1), 2);
  EXPECT_FALSE(this->Prefs().HasKey("neverHeld"));
}

TYPED_TEST(PrefStoreTest, AFailedSaveKeepsTheChangesForTheNextOne) {
  auto& prefs = this->Prefs();
  prefs.SetInt("Gem", 10);
  prefs.SetString("lastTimeInGame", "2026-01-05 10:00:00");
  {
    // Another program holds the write lock for the whole attempt.
    test::RawPrefsFile other(this->folder_.Path() / PrefDatabase::kFileName);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without having to write, so Save() cannot
    // commit until the ROLLBACK.
    other.Exec("BEGIN IMMEDIATE");
    test::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(log.Warnings().empty());
    other.Exec("ROLLBACK");
  }
  // The failed save neither undid the value in memory nor forgot that it was pending: the next
  // Save() stores it without another SetInt().
  EXPECT_EQ(prefs.GetInt("Gem"), 10);
  EXPECT_TRUE(prefs.Save());
  this->Reopen();
  EXPECT_EQ(this->Prefs().GetInt("Gem"), 10);
  EXPECT_EQ(this->Prefs().GetString("lastTimeInGame"), "2026-01-05 10:00:00");
}

// The bundle's Save() commits both stores together.
TEST(PreferencesTest, SaveCommitsBothStoresAtOnce) {
  unsetenv(PrefSecret::kEnvironmentVariable);
  test::TempFolder folder;
  {
    Preferences preferences(folder.Path());
    preferences.Plain().SetInt("isSoundOn", 0);
    preferences.Protected().SetInt("Star", 9);
    EXPECT_TRUE(preferences.Save());
    // Changed again in both stores and dropped with the bundle at the end of the block, so the
    // reopened one must show 0 and 9, not 1 and 10.
    preferences.Plain().SetInt("isSoundOn", 1);
    preferences.Protected().SetInt("Star", 10);
  }
  Preferences reopened(folder.Path());
  EXPECT_EQ(reopened.Plain().GetInt("isSoundOn", -1), 0);
  EXPECT_EQ(reopened.Protected().GetInt("Star"), 9);
  EXPECT_TRUE(reopened.Persistent());
}

// The plain and protected keys are two separate spaces.
TEST(PreferencesTest, PlainAndProtectedKeysDoNotMix) {
  unsetenv(PrefSecret::kEnvironmentVariable);
  test::TempFolder folder;
  {
    Preferences preferences(folder.Path());
    preferences.Plain().SetInt("isClickedRating", 1);
    EXPECT_TRUE(preferences.Save());
  }
  Preferences reopened(folder.Path());
  EXPECT_TRUE(reopened.Plain().HasKey("isClickedRating"));
  EXPECT_FALSE(reopened.Protected().HasKey("isClickedRating"));
}

}  // namespace
}  // namespace lh
