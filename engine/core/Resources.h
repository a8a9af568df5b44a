#pragma once
// The resource store: files under one folder looked up by resource path ("Data/Levels/LevelData",
// "Textures/Background/bg_stage_1"); the extension is added by the kind of resource.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

  /// The resource folder: `override` when given, else $LANEHOLD_RESOURCES, else "resources" beside the
  /// program or in its installed data folder.
  static std::filesystem::path Locate(const std::filesystem::path& override, const char* argv0);

 private:
  std::filesystem::path root_;
};

}  // namespace lh
