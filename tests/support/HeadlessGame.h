#pragma once
// The headless game every game test boots: the real resources, a fresh temporary data folder, the
// virtual clock at 1/60 s per frame and a fixed seed. Drive it frame by frame and look at what a
// player would see.

#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace lh {
class Entity;
}

namespace lh::test {

/// The shipped resource folder ($LANEHOLD_RESOURCES, or resources/ of the source tree).
std::filesystem::path ResourceFolder();

/// A fresh folder under the system's temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Collects what the game logs while it lives, instead of standard error.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The lines logged so far, warnings and information alike, oldest first.
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  /// True when some line contains `text`.
  bool Contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
  Log::Sink previous_;
};

class HeadlessGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  /// The backend address of a test's game: a loopback port that refuses every connection.
  static constexpr const char* kNoBackendAddress = "http://127.0.0.1:1";

  /// Boots on `resources` (default: the shipped ones) with a new data folder, or `dataDir` when given
  /// (to look at what a previous run stored). The shipped backend address "local" becomes
  /// kNoBackendAddress. `language` is the game's --lang (empty: the setting, else the system's).
  explicit HeadlessGame(std::uint64_t seed = 1, std::filesystem::path resources = {},
                        std::filesystem::path dataDir = {}, std::string language = {});
  ~HeadlessGame();

  Game& GetGame() { return *game_; }
  World& GetWorld() { return game_->GetWorld(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  /// Loads the scene (the start scene when empty) and runs its first frame.
  void Start(const std::string& scene = "");
  void Step(int frames = 1);
  /// Runs frames of 1/60 s until `seconds` have passed.
  void RunFor(double seconds);

  /// A finger press and release at the virtual pixel showing `worldPoint` through a camera at its
  /// root's origin (every camera of the game: one world unit is 360 virtual pixels), then the frames
  /// until the release has been seen.
  void Tap(Vec2 worldPoint);
  /// Taps the middle of `entity` (its world position).
  void Tap(const Entity& entity);

 private:
  std::unique_ptr<TempFolder> temp_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Game> game_;
};

}  // namespace lh::test
