// The game program as a player or a script starts it: bad flag values, files that cannot be read,
// the help, the resources found from where the program is, and a graceful stop by signal.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "tests/app/ProgramRun.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// Prepares a run of the game program with the resource folder given through the environment.
// Nothing starts yet, so a test can still change the arguments, environment or working folder
// before RunProgram.
ProgramRun Game(std::vector<std::string> args) {
  ProgramRun run;
  run.program = LANEHOLD_GAME_PROGRAM;
  run.args = std::move(args);
  run.env["LANEHOLD_RESOURCES"] = ResourceFolder().string();
  return run;
}

// A missing or malformed report makes parse throw, which fails the test instead of yielding an
// empty object.
nlohmann::json ReadReport(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// One faulty command line and its expected message; the arguments are added after the ones that
// every case shares.
struct BadLine {
  std::vector<std::string> args;
  std::string line;  ///< the one line on standard error; "@" stands for the test's temporary folder
};

// GoogleTest finds this overload through the type's namespace and prints the arguments of a
// failing case instead of its raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << arg << ' ';
}

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLineTest, OneLineNamingTheFlagAndExitTwo) {
  TempFolder temp;
  // An existing but empty folder serves two kinds of case: a folder where a file is expected, and
  // a resource folder without Scenes.
  fs::create_directory(temp.Path() / "folder");
  // The data folder lies inside the temporary one, so a case that did start the game would not
  // touch a player's saved data.
  std::vector<std::string> args{"--headless", "--data-dir", (temp.Path() / "data").string()};
  auto withTemp = [&](std::string text) {
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, temp.Path().string());
    return text;
  };
  for (const std::string& arg : GetParam().args) args.push_back(withTemp(arg));
  const ProgramResult result = RunProgram(Game(args));
  EXPECT_EQ(result.exitCode, 2);
  // Comparing the whole list of lines also fails on additional output, such as a second message or
  // a stray log line.
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{withTemp(GetParam().line)});
}

// Many values sit just outside a limit: levels 0 and 46 around 1 to 45, or a frame count too large
// for a 32-bit int. "nan" is there because every ordered comparison with it is false, so a check
// for "too small or too large" would let it pass. "0x10" is a width of 0 and a height of 10, not a
// hex number.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadCommandLineTest,
    ::testing::Values(
        BadLine{{"--level", "0"}, "lanehold: --level: there is no level 0: the level table has levels 1 to 45"},
        BadLine{{"--level", "46"}, "lanehold: --level: there is no level 46: the level table has levels 1 to 45"},
        BadLine{{"--level", "abc"}, "lanehold: --level: expects a level number, such as 1, not 'abc'"},
        BadLine{{"--level", "3", "--scene", "Menu"},
                "lanehold: --level: starts a battle; it goes with --scene Play, not 'Menu'"},
        BadLine{{"--dt", "0"}, "lanehold: --dt: expects the seconds of one frame, a number above 0 and at most 1, not '0'"},
        BadLine{{"--dt", "-1"}, "lanehold: --dt: expects the seconds of one frame, a number above 0 and at most 1, not '-1'"},
        BadLine{{"--dt", "nan"}, "lanehold: --dt: expects the seconds of one frame, a number above 0 and at most 1, not 'nan'"},
        BadLine{{"--frames", "-5"}, "lanehold: --frames: expects a whole number of frames from 0 to 2147483647, not '-5'"},
        BadLine{{"--frames", "99999999999"},
                "lanehold: --frames: expects a whole number of frames from 0 to 2147483647, not '99999999999'"},
        BadLine{{"--seed", "-1"}, "lanehold: --seed: expects a whole number from 0 to 18446744073709551615, not '-1'"},
        BadLine{{"--window", "0x10"},
                "lanehold: --window: expects WIDTHxHEIGHT, each from 1 to 16384, such as 1280x720, not '0x10'"},
        BadLine{{"--scene", "Nowhere"}, "lanehold: --scene: there is no scene named 'Nowhere'; the scenes are Start, FirstMenu, Menu, Play"},
        BadLine{{"--open-notification", "@/missing.json"}, "lanehold: --open-notification: @/missing.json: no such file"},
        BadLine{{"--input", "@/folder"}, "lanehold: --input: @/folder: is a folder, not a file"},
        BadLine{{"--input", "@/missing.txt"}, "lanehold: --input: @/missing.txt: no such file"},
        BadLine{{"--report", "@/nowhere/report.json"},
                "lanehold: --report: @/nowhere/report.json: there is no folder @/nowhere"},
        BadLine{{"--resources", "@/folder"},
                "lanehold: --resources: @/folder is not a resource folder (it has no Scenes folder)"},
        BadLine{{"--check-data", "@/folder"},
                "lanehold: --check-data: @/folder is not a resource folder (it has no Scenes folder)"},
        BadLine{{"--lang", "fr"}, "lanehold: --lang: the game has no texts in 'fr'; its languages are de, en, es"},
        BadLine{{"--lang", "German"}, "lanehold: --lang: expects a language code such as de, not 'German'"},
        BadLine{{"--bogus"}, "lanehold: The following argument was not expected: --bogus"}));

TEST(CommandLineTest, UnreadableFileNamedByAFlagGivesItsPath) {
  // Permission bits do not stop root, so the file would open and the expected error would not
  // come.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder temp;
  const fs::path locked = temp.Path() / "notice.json";
  // The temporary stream closes at the end of this statement, so the text is written before the
  // permissions go. The content is valid JSON, which leaves the denied access as the only reason
  // to fail.
  std::ofstream(locked) << "{}";
  fs::permissions(locked, fs::perms::none);
  const ProgramResult result = RunProgram(Game({"--headless", "--frames", "1", "--open-notification", locked.string()}));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"lanehold: --open-notification: " + locked.string() +
                                                        ": cannot be read"});
}

TEST(CommandLineTest, HelpListsEveryFlagOfTheReadme) {
  std::ifstream readme(fs::path(LANEHOLD_SOURCE_DIR) / "README.md");
  std::set<std::string> documented;
  // Takes the flag from the first cell of a table row and stops at the first character that is no
  // small letter or dash: "| `--frames N`" gives "--frames".
  const std::regex row(R"(^\| `(--[a-z-]+))");
  bool inGameSection = false;  // the table under "## The program `lanehold`"; other programs have their own
  for (std::string line; std::getline(readme, line);) {
    // Each second-level heading sets the switch again, so the next one ends the section; "### "
    // headings do not match and leave it as it is.
    if (line.starts_with("## ")) inGameSection = line == "## The program `lanehold`";
    if (std::smatch m; inGameSection && std::regex_search(line, m, row)) documented.insert(m[1]);
  }
  const ProgramResult result = RunProgram(Game({"--help"}));
  ASSERT_EQ(result.exitCode, 0);
  std::set<std::string> listed;
  const std::regex flag(R"((--[a-z][a-z-]+))");
  for (const std::string& line : Lines(result.out)) {
    // Only the first flag of a line counts, so one mentioned in the explanation behind it is not
    // taken as an entry.
    if (std::smatch m; std::regex_search(line, m, flag)) listed.insert(m[1]);
  }
  // The comparison below expects the README table to leave out --help itself.
  listed.erase("--help");
  // If the heading or the row format changed, few or no flags would be found; this minimum points
  // to that cause, where the set comparison alone would not.
  EXPECT_GE(documented.size(), 15u);
  EXPECT_EQ(listed, documented);
}

TEST(CommandLineTest, BuildTreeProgramFindsItsResourcesFromAnyFolder) {
  TempFolder temp;
  ProgramRun run = Game({"--headless", "--frames", "3", "--report", "report.json", "--data-dir", "data"});
  // Takes back the folder that Game() set, so the program has to find its resources by itself.
  run.env["LANEHOLD_RESOURCES"] = std::nullopt;
  // The relative report and data paths above resolve against this folder, which is why the report
  // is read from there.
  run.folder = temp.Path();
  const ProgramResult result = RunProgram(run);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadReport(temp.Path() / "report.json")["frames"], 3);
}

TEST(CommandLineTest, ReportTellsTheUnscaledClockAndTheWallClockApart) {
  TempFolder temp;
  const fs::path report = temp.Path() / "report.json";
  const ProgramResult result = RunProgram(Game({"--headless", "--frames", "30", "--dt", "0.5", "--scene", "Start",
                                         "--report", report.string(), "--data-dir", (temp.Path() / "data").string()}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json json = ReadReport(report);
  EXPECT_DOUBLE_EQ(json["realTime"].get<double>(), 15.0);  // 30 frames of the virtual clock
  ASSERT_TRUE(json["wallSeconds"].is_number());
  EXPECT_GT(json["wallSeconds"].get<double>(), 0.0);
  // Equal values would mean that the report wrote one clock under both names.
  EXPECT_NE(json["wallSeconds"].get<double>(), json["realTime"].get<double>());
}

/// The keys of the plain preferences committed to the database file.
std::set<std::string> StoredKeys(const fs::path& file) {
  std::set<std::string> keys;
  sqlite3* db = nullptr;
  // A read-only open does not create a missing file. Any failure gives an empty set, so the
  // caller's check for a key fails.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM plain", -1, &query, nullptr) == SQLITE_OK) {
      while (sqlite3_step(query) == SQLITE_ROW) keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    // Finalizing comes before closing, because sqlite3_close refuses a connection with open
    // statements; a null statement is allowed here.
    sqlite3_finalize(query);
  }
  // Also needed after a failed open, which usually still hands back a handle.
  sqlite3_close(db);
  return keys;
}

// One stop signal, sent to the game with or without a window.
struct StopCase {
  int signal;
  bool headless;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << (c.signal == SIGTERM ? "SIGTERM" : "SIGINT") << (c.headless ? " headless" : " windowed");
}

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

// The signal is sent once the game has stored its push user id, which it saves only at a clean stop.
TEST_P(StopSignalTest, SavesWritesTheReportAndExitsZero) {
  TempFolder temp;
  const fs::path report = temp.Path() / "report.json";
  const fs::path data = temp.Path() / "data";
  // At this frame count the run would not end by itself within a test, yet the number still fits
  // the flag's 32-bit range.
  ProgramRun run = Game({"--frames", "2000000000", "--report", report.string(), "--data-dir", data.string()});
  if (GetParam().headless) {
    run.args.push_back("--headless");
  } else {
    // These SDL drivers let the windowed run work on a machine without a display or a sound
    // device.
    run.env["SDL_VIDEODRIVER"] = "offscreen";
    run.env["SDL_AUDIODRIVER"] = "dummy";
    // The video libraries SDL loads for a window keep allocations until exit; the leak check stays
    // on for the headless runs, which run the same game code.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Put behind the inherited options because the sanitizer lets a later setting override an
    // earlier one; with none inherited, the leading colon is just an empty separator.
    run.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
  }
  // PushNotificationManager::Start logs this after it has put the id into the preferences, so the
  // signal cannot arrive before there is something to save.
  run.waitForError = "pushState.subscriptionStatus.userId";
  run.whileRunning = [&](int pid) { kill(pid, GetParam().signal); };
  const ProgramResult result = RunProgram(run);
  // A signal number here would mean that the signal killed the process instead of being handled as
  // a request to stop.
  ASSERT_EQ(result.signal, 0) << result.err;
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json json = ReadReport(report);
  EXPECT_GT(json["frames"].get<long long>(), 0);
  // Fewer frames than asked for shows that the signal ended the loop; the check above shows that
  // it had been running.
  EXPECT_LT(json["frames"].get<long long>(), 2000000000);
  // Read from the file after the program has ended, so the key must have been committed, not just
  // held in memory.
  EXPECT_EQ(StoredKeys(data / "prefs.db").count("pushUserId"), 1u);
}

// Both signals run in both modes, as the two modes differ in their drivers and leak check.
INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{SIGTERM, true}, StopCase{SIGINT, true}, StopCase{SIGTERM, false},
                                           StopCase{SIGINT, false}));

}  // namespace
}  // namespace lh::test
