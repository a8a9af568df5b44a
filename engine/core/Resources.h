#pragma once
// The resource store: files under one folder looked up by resource path ("Data/Levels/LevelData",
// "Textures/Background/bg_stage_1"); the extension is added by the kind of resource.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lh {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  /// The file of `resourcePath` with `extension` (".xml", ".png"); empty for a path that would leave
  /// the store (absolute, or with a ".." step).
  std::filesystem::path FileOf(std::string_view resourcePath, std::string_view extension) const;
  bool Exists(std::string_view resourcePath, std::string_view extension) const;
  /// Largest text resource read (tables, templates, scenes, settings), bytes.
  static constexpr std::uintmax_t kMaxTextBytes = 16u << 20;

  /// The whole text of the resource, or nothing when there is no such file. A file above
  /// kMaxTextBytes raises DataError without being read.
  std::optional<std::string> ReadText(std::string_view resourcePath, std::string_view extension = ".xml") const;
  /// Names (without extension) of the files with `extension` directly in the folder, ordered by
  /// their names read as integers (so "10" follows "9"); names that are not numbers follow, by name.
  std::vector<std::string> ListFolder(std::string_view folderPath, std::string_view extension) const;
  /// Every resource path with `extension` below `folderPath`, sorted by name.
  std::vector<std::string> ListTree(std::string_view folderPath, std::string_view extension) const;

  /// Where the game's resources are, and how they were found.
  struct Location {
    std::filesystem::path folder;  ///< the resource folder; empty when none was found
    /// Why there is none: the folder named (by the flag or the variable) holds no resources, or no
    /// folder of the search does; names every folder tried.
    std::string problem;
    /// The folder was named by the flag or $LANEHOLD_RESOURCES (a bad choice, not a broken install).
    bool named = false;
  };
  /// The resource folder: `flagValue` (the `flag` of the command line) when given, else
  /// $LANEHOLD_RESOURCES, else the install's data folder beside the running program, else the
  /// resources of the source tree the program was built from. A folder holds resources when it has
  /// a Scenes folder.
  static Location Locate(const std::filesystem::path& flagValue, std::string_view flag = "--resources");
  /// The folder of the running program (from SDL, else /proc/self/exe); empty when it is unknown.
  static std::filesystem::path ProgramFolder();
  /// The folders the search tries after the flag and the variable, with what each one is.
  static std::vector<std::pair<std::filesystem::path, std::string>> DefaultFolders(
      const std::filesystem::path& programFolder);

 private:
  std::filesystem::path root_;
};

}  // namespace lh
