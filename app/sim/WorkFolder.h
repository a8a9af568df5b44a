#pragma once
// The simulator's working saves: a folder of its own per run, removed with it, whole-folder copies
// of a save, and the names of the saves before each level.

#include <filesystem>
#include <string>

namespace lh::sim {

/// The name of the save before level `level`, as `--saves` writes them: "level-07".
std::string LevelName(int level);

/// Replaces `to` with a copy of `from`.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to);

/// A folder of its own for the working saves, removed with the object: in the memory-backed folder
/// when the machine has one, since the game syncs its preferences to disk at every save and a run
/// saves hundreds of times; else in the temporary folder.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lh::sim
