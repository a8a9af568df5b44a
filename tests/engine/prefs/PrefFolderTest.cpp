// The data folder and its files belong to the player alone, and a folder the game cannot write to
// still shows the player's progress: the stored values are read, this run's changes live in
// memory, and the game says that they cannot be saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

/// Sets the process's umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(umask(mask)) {}
  ~Umask() { umask(previous_); }

 private:
  mode_t previous_;
};

struct ModeCase {
  const char* name;
  mode_t umask;
  bool olderFileFirst;  ///< a prefs.db made world-readable before (as older builds left it)
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class PrefFileModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PrefFileModeTest, FolderIsPrivateAndEveryFileReadableByThePlayerOnly) {
  const ModeCase& c = GetParam();
  unsetenv(PrefSecret::kEnvironmentVariable);
  test::TempFolder temp;
  const fs::path folder = temp.Path() / "share" / "Lanehold";
  if (c.olderFileFirst) {
    fs::create_directories(folder);
    { Preferences(folder).Save(); }
    ASSERT_EQ(chmod((folder / PrefDatabase::kFileName).c_str(), 0644), 0);
  }
  Umask mask(c.umask);
  Preferences preferences(folder);
  preferences.Plain().SetInt("isSoundOn", 0);
  ASSERT_TRUE(preferences.Save());

  if (!c.olderFileFirst) {
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder.parent_path()), 0700u);
  }
  const fs::path database = folder / PrefDatabase::kFileName;
  for (const fs::path& file : {database, fs::path(database.string() + "-wal"), fs::path(database.string() + "-shm"),
                               folder / PrefSecret::kFileName}) {
    EXPECT_EQ(ModeOf(file), 0600u) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Umasks, PrefFileModeTest,
                         ::testing::Values(ModeCase{"Open", 0, false}, ModeCase{"Usual", 022, false},
                                           ModeCase{"Strict", 077, false}, ModeCase{"OlderFile", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// How the folder refuses writes.
enum class Refusal { ReadOnly, NoRoom };

struct RefusalCase {
  const char* name;
  Refusal refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class UnwritableFolderTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    unsetenv(PrefSecret::kEnvironmentVariable);
    Preferences preferences(folder_.Path());
    preferences.Plain().SetInt("isSoundOn", 0);
    preferences.Protected().SetInt("Gem", 40);
    ASSERT_TRUE(preferences.Save());
  }

  /// Opens the preferences in a child process whose writes to the folder fail, plays a little and
  /// saves; returns what it read and saw, one "name=value" a line.
  std::string OpenWithoutWrites(Refusal refusal) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      RefuseWrites(refusal);
      std::string warnings;
      Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings += std::string(line) + "|";
      });
      Preferences preferences(folder_.Path());
      std::string report = "isSoundOn=" + std::to_string(preferences.Plain().GetInt("isSoundOn", -1)) + "\n" +
                           "Gem=" + std::to_string(preferences.Protected().GetInt("Gem", -1)) + "\n" +
                           "persistent=" + std::to_string(preferences.Persistent()) + "\n";
      preferences.Plain().SetInt("isSoundOn", 1);
      preferences.Protected().SetInt("Gem", 41);
      report += "saved=" + std::to_string(preferences.Save()) + "\n";
      report += "GemAfterSave=" + std::to_string(preferences.Protected().GetInt("Gem", -1)) + "\n";
      report += "warnings=" + warnings + "\n";
      if (write(pipeEnds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(3);
      _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    RestoreModes();
    return report;
  }

  void TearDown() override { RestoreModes(); }

  test::TempFolder folder_;

 private:
  void RefuseWrites(Refusal refusal) {
    if (refusal == Refusal::NoRoom) {
      // Every write that would make a file larger fails, as on a full disk.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
      return;
    }
    for (const auto& entry : fs::directory_iterator(folder_.Path())) chmod(entry.path().c_str(), 0400);
    chmod(folder_.Path().c_str(), 0500);
    // The owner of every file may write whatever its modes say: as the owner, give the folder to
    // an unprivileged user and become that user.
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      chown(folder_.Path().c_str(), kNobody, kNobody);
      for (const auto& entry : fs::directory_iterator(folder_.Path())) chown(entry.path().c_str(), kNobody, kNobody);
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(4);
    }
  }

  void RestoreModes() {
    chmod(folder_.Path().c_str(), 0700);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_.Path(), error)) chmod(entry.path().c_str(), 0600);
  }
};

TEST_P(UnwritableFolderTest, ShowsTheStoredProgressAndKeepsThisRunInMemory) {
  const std::string report = OpenWithoutWrites(GetParam().refusal);
  EXPECT_NE(report.find("isSoundOn=0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Gem=40\n"), std::string::npos) << report;
  EXPECT_NE(report.find("persistent=0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("saved=1\n"), std::string::npos) << report;
  EXPECT_NE(report.find("GemAfterSave=41\n"), std::string::npos) << report;
  EXPECT_NE(report.find("cannot be saved"), std::string::npos) << report;

  // Nothing of that run reached the folder, and the stored progress is still whole.
  Preferences again(folder_.Path());
  EXPECT_TRUE(again.Persistent());
  EXPECT_EQ(again.Plain().GetInt("isSoundOn", -1), 0);
  EXPECT_EQ(again.Protected().GetInt("Gem", -1), 40);
  EXPECT_TRUE(again.Protected().TamperedKeys().empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolderTest,
                         ::testing::Values(RefusalCase{"ReadOnly", Refusal::ReadOnly},
                                           RefusalCase{"NoRoom", Refusal::NoRoom}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
