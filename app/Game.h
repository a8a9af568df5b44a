#pragma once
// One running game: the component registry, the world with its engine systems, the preferences in
// the data folder, and the report written at exit. The program and the game tests both boot it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace lh {

struct GameOptions {
  std::filesystem::path resources;
  /// Where the preferences live; empty means the user's data folder.
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  bool headless = true;
  /// The game's tests hear nothing but run the mixer; a headless run of the program opens no device.
  AudioOutput audio = AudioOutput::Dummy;
  /// The language of the whole run ("de"); empty: the player's choice, else the system's.
  std::string language;
};

class DataFolderLock;

class Game {
 public:
  /// Boots the engine and checks every template and scene of the store: a malformed one raises
  /// DataError naming its file and line, and the game does not start. The game owns its data
  /// folder while it lives: when another game does, DataFolderInUse is raised before anything in
  /// the folder is read or written.
  explicit Game(GameOptions options);
  ~Game();

  World& GetWorld() { return *world_; }
  const GameOptions& Options() const { return options_; }

  /// Loads a scene by name, or the start scene (build index 0) when `name` is empty. False when
  /// there is no such scene.
  bool Start(const std::string& name = "");
  /// Runs one frame of `seconds`. What the frame saves reaches the disk in one commit at its end:
  /// the parts of a new scene that each save as they start, say, wait for the disk once.
  void Step(double seconds);
  /// Runs frames of `seconds` until `seconds * frames` have passed or the game asks to quit.
  void Run(int frames, double seconds);
  /// Steps until `game` seconds of real time have passed, at the given frame time.
  void RunFor(double realSeconds, double frameSeconds = 1.0 / 60.0);
  /// Tells the game that the app quits: the hooks run and the stores are flushed.
  void Quit();

  /// A section of the report, filled in at the time the report is written.
  void AddReportSection(std::string name, std::function<nlohmann::json()> fill);
  nlohmann::json Report() const;

 private:
  GameOptions options_;
  ComponentRegistry registry_;
  /// Held until the world with its preferences is gone.
  std::unique_ptr<DataFolderLock> lock_;
  std::unique_ptr<World> world_;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
  bool quit_ = false;
};

}  // namespace lh
