/*
 * Turns argv into a LaunchOptions in two stages. First CLI11 parses the flags, and the callbacks
 * registered here throw on a malformed number, size or language code, which ends in one line on
 * standard error. Then the combinations of flags and the paths they name are checked, because
 * these need the complete set of values. Fields are written while parsing goes on, so after a
 * problem the struct may be partly filled and should not be used. Level and language are checked
 * for their form alone, since the tables that know the valid ones are not loaded at this point.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace lh {
namespace {

namespace fs = std::filesystem;

/// The whole of `text` as a number of type T, or nothing.
template <class T>
std::optional<T> ReadNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12x" leaves stop short of end
  // and is refused; a number too large for T sets the error instead.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan". A NaN would also slip through the range test in
    // AddNumber, because each comparison with it is false.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

/// Adds a numeric flag whose value must lie in [low, high]; `accepts` says so in words.
template <class T>
void AddNumber(CLI::App& cli, const std::string& flag, T& target, T low, T high, const std::string& accepts,
               const std::string& help, const std::string& typeName) {
  // Taken as text so that a bad value gets the wording of `accepts`. The callback runs during the
  // parse, after this function has returned, so it copies the flag, limits and text; `target` is
  // held by reference and must outlive the parse.
  cli.add_option_function<std::string>(
         flag,
         [&target, flag, low, high, accepts](const std::string& text) {
           const std::optional<T> value = ReadNumber<T>(text);
           // Both limits are themselves accepted, so --frames 0 passes.
           if (!value || *value < low || *value > high) throw CLI::ValidationError(flag, accepts + ", not '" + text + "'");
           target = *value;
         },
         help)
      ->type_name(typeName);
}

/// What is wrong with reading the file at `path`, or nothing.
std::optional<std::string> UnreadableFile(const std::string& path) {
  std::error_code ec;
  // The error code overload keeps a missing path from throwing, so it ends in the message below.
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return path + ": no such file";
  if (fs::is_directory(status)) return path + ": is a folder, not a file";
  // Existence says nothing about permission, so the file is opened once to find out; the stream
  // closes again on return.
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot be read";
  return std::nullopt;
}

/// What is wrong with writing a file at `path` (its folder must exist), or nothing.
std::optional<std::string> UnwritablePlace(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  // A bare name such as "report.json" has an empty parent, which stands for the current folder and
  // needs no check. Nothing is created here.
  if (!parent.empty() && !fs::is_directory(parent, ec)) return path + ": there is no folder " + parent.string();
  if (fs::is_directory(path, ec)) return path + ": is a folder, not a file";
  return std::nullopt;
}

/// Checks the files and folders the flags name; the first problem, or nothing.
std::optional<std::string> CheckNamedFiles(const LaunchOptions& options) {
  const std::pair<const char*, const std::string*> inputs[] = {{"--open-notification", &options.openNotification},
                                                               {"--input", &options.play.input}};
  // An empty path means the flag was not given. Inputs come before outputs and the data folder
  // last, which decides the problem reported when there are several.
  for (const auto& [flag, path] : inputs) {
    if (path->empty()) continue;
    if (auto problem = UnreadableFile(*path)) return FlagProblem(flag, *problem);
  }
  const std::pair<const char*, const std::string*> outputs[] = {{"--report", &options.reportFile},
                                                                {"--screenshot", &options.play.screenshot},
                                                                {"--record", &options.play.record}};
  for (const auto& [flag, path] : outputs) {
    if (path->empty()) continue;
    if (auto problem = UnwritablePlace(*path)) return FlagProblem(flag, *problem);
  }
  std::error_code ec;
  // A data folder that does not exist yet passes; only an existing path that is no folder is
  // refused.
  if (!options.dataDir.empty() && fs::exists(options.dataDir, ec) && !fs::is_directory(options.dataDir, ec))
    return FlagProblem("--data-dir", options.dataDir + ": is a file, not a folder");
  return std::nullopt;
}

}  // namespace

std::string FlagProblem(const std::string& flag, const std::string& problem) { return flag + ": " + problem; }

int ReadCommandLine(int argc, char** argv, LaunchOptions& options) {
  CLI::App cli{"Lanehold, a lane-defence game"};
  cli.add_flag("--headless", options.headless, "run without a window or audio device, on the virtual clock");
  constexpr int kMostFrames = std::numeric_limits<int>::max();
  AddNumber(cli, "--frames", options.play.frames, 0, kMostFrames,
            "expects a whole number of frames from 0 to " + std::to_string(kMostFrames),
            "stop after N frames (headless default: 600)", "N");
  // For a double, min() is the smallest positive normal value, not the most negative one, so 0 and
  // negative steps are refused while 1 is accepted.
  AddNumber(cli, "--dt", options.play.dt, std::numeric_limits<double>::min(), 1.0,
            "expects the seconds of one frame, a number above 0 and at most 1",
            "seconds per frame on the virtual clock (default 1/60)", "S");
  AddNumber(cli, "--seed", options.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
            "expects a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()),
            "seed of the random source (default 1)", "N");
  cli.add_option("--scene", options.scene, "start in this scene instead of the start scene")->type_name("NAME");
  cli.add_option_function<std::string>(
         "--level",
         [&options](const std::string& text) {
           const std::optional<int> level = ReadNumber<int>(text);
           // Only the form is judged: "0" and "-3" get through and are left to the range check in
           // StartBattleAtLevel, while "two" stops here.
           if (!level) throw CLI::ValidationError("--level", "expects a level number, such as 1, not '" + text + "'");
           options.level = *level;
         },
         "start a battle at level N (with --scene Play or no scene)")
      ->type_name("N");
  cli.add_flag("--daily", options.daily, "start the daily challenge of the current date (the date of --now when given)");
  cli.add_flag("--endless", options.endless, "start the endless mode");
  cli.add_option("--data-dir", options.dataDir, "folder of the player's preferences (default: the user's data folder)")
      ->type_name("DIR");
  cli.add_option("--resources", options.resources,
                 "folder of the game's resources (default: $LANEHOLD_RESOURCES, or found beside the program)")
      ->type_name("DIR");
  cli.add_option("--report", options.reportFile, "write a JSON report of the run to FILE at exit")->type_name("FILE");
  cli.add_option("--open-notification", options.openNotification,
                 "hand the push notification in FILE (JSON) to the game as if the player had opened it")
      ->type_name("FILE");
  cli.add_option("--backend", options.backend,
                 "address of the backend (http://host:port); \"local\" runs the game's own, \"off\" none "
                 "(default: Build.xml)")
      ->type_name("URL");
  cli.add_option_function<std::string>(
         "--lang",
         [&options](const std::string& text) {
           // Two or three lower-case ASCII letters: "de" passes, "DE" and "de-at" do not.
           const bool code = text.size() >= 2 && text.size() <= 3 &&
                             std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
           if (!code) throw CLI::ValidationError("--lang", "expects a language code such as de, not '" + text + "'");
           options.language = text;
         },
         "speak this language for the run (en, de, es), whatever the settings and the system say")
      ->type_name("CODE");
  // The folder may be left out, so an empty checkDataDir does not tell whether the flag was given.
  // The option is kept to ask for its count after the parse.
  CLI::Option* checkData =
      cli.add_option("--check-data", options.checkDataDir,
                     "check the data tables, templates and scenes of the resource folder DIR (default: the "
                     "game's own), list every problem and exit, non-zero when there is any")
          ->expected(0, 1)
          ->type_name("[DIR]");
  AddPlayOptions(cli, options.play);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    return kExitUsage;
  }
  options.checkData = checkData->count() > 0;
  if (options.daily && options.endless) {
    std::fputs("lanehold: --daily: starts its own battle; it does not go with --endless\n", stderr);
    return kExitUsage;
  }
  // `level` is an optional, so it is set whenever --level was given, whatever its number.
  if ((options.daily || options.endless) && options.level) {
    std::fprintf(stderr, "lanehold: %s: starts its own battle; it does not go with --level\n",
                 options.daily ? "--daily" : "--endless");
    return kExitUsage;
  }
  // RunGame sees only the PlayOptions, so the flag is copied there once the parse is done.
  options.play.headless = options.headless;
  // The paths are looked at before the game boots, so a mistyped name is reported at once and not
  // after a whole run.
  if (auto problem = CheckNamedFiles(options)) {
    std::fprintf(stderr, "lanehold: %s\n", problem->c_str());
    return kExitUsage;
  }
  return -1;
}

}  // namespace lh
