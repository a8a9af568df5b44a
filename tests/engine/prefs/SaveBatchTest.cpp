// A save batch: the saves made while it is open reach the file together when the outermost batch
// ends, and only for the stores that were asked to save.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <utility>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

class SaveBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv(PrefSecret::kEnvironmentVariable);
    prefs.emplace(folder.Path());
  }
  /// What the file holds now, read by a second opening of the folder.
  struct OnDisk {
    int gem, star, clicks;
  };
  OnDisk Stored() {
    Preferences reader(folder.Path());
    return {reader.Protected().GetInt("Gem", -1), reader.Protected().GetInt("Star", -1),
            reader.Plain().GetInt("clicks", -1)};
  }

  test::TempFolder folder;
  std::optional<Preferences> prefs;
};

TEST_F(SaveBatchTest, SavesWaitForTheOutermostBatchAndThenReachTheFileTogether) {
  {
    Preferences::SaveBatch outer(*prefs);
    prefs->Protected().SetInt("Gem", 30);
    prefs->Protected().Save();
    {
      Preferences::SaveBatch inner(*prefs);
      prefs->Plain().SetInt("clicks", 4);
      prefs->Plain().Save();
    }
    EXPECT_EQ(Stored().gem, -1) << "an inner batch's end saves nothing";
    EXPECT_EQ(Stored().clicks, -1);
    prefs->Protected().SetInt("Star", 2);
    prefs->Save();
    EXPECT_EQ(Stored().star, -1) << "a save of both stores waits as well";
  }
  const OnDisk stored = Stored();
  EXPECT_EQ(stored.gem, 30);
  EXPECT_EQ(stored.star, 2);
  EXPECT_EQ(stored.clicks, 4);
}

TEST_F(SaveBatchTest, OnlyTheStoresAskedToSaveAreSaved) {
  {
    Preferences::SaveBatch batch(*prefs);
    prefs->Protected().SetInt("Gem", 30);
    prefs->Protected().Save();
    prefs->Plain().SetInt("clicks", 4);  // changed, not saved
  }
  EXPECT_EQ(Stored().gem, 30);
  EXPECT_EQ(Stored().clicks, -1);
  prefs->Plain().Save();
  EXPECT_EQ(Stored().clicks, 4) << "the change waited for its own save";
}

// A game's frame is one batch: the saves made in it (the parts of a new scene, each saving as it
// starts) reach the file together at the frame's end.
TEST(FrameSaves, TheSavesOfAFrameReachTheFileTogetherAtItsEnd) {
  unsetenv(PrefSecret::kEnvironmentVariable);
  test::HeadlessGame game;
  game.Start("Play");
  Preferences& prefs = game.GetWorld().GetSystem<PreferencesSystem>()->Prefs();
  const auto stored = [&] {
    Preferences reader(game.DataDir());
    return std::pair{reader.Protected().GetInt("frameGems", -1), reader.Plain().GetInt("frameClicks", -1)};
  };
  std::pair<int, int> inFrame;
  game.GetWorld().MainThread()->Post([&] {
    prefs.Protected().SetInt("frameGems", 77);
    prefs.Protected().Save();
    prefs.Plain().SetInt("frameClicks", 3);
    prefs.Plain().Save();
    inFrame = stored();
  });
  game.Step();
  EXPECT_EQ(inFrame, std::pair(-1, -1)) << "the frame's saves wait for its end";
  EXPECT_EQ(stored(), std::pair(77, 3));
}

TEST_F(SaveBatchTest, ABatchWithoutSavesWritesNothing) {
  prefs->Protected().SetInt("Gem", 30);
  { Preferences::SaveBatch batch(*prefs); }
  EXPECT_EQ(Stored().gem, -1);
}

}  // namespace
}  // namespace lh
