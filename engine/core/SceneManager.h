#pragma once
// Scenes listed with their build indices in Scenes/BuildSettings.xml:
//   <BuildSettings><Scene name="Start"/><Scene name="FirstMenu"/>...</BuildSettings>
// Loading a scene takes effect at the end of the frame: every entity not kept on scene loads is
// destroyed, then the scene is built. Reloading is a load of the current scene's name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class World;
class Resources;

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  /// Reads the build list (DataError when malformed or missing).
  void Load(const Resources& resources);
  /// Reads the text of Scenes/BuildSettings.xml (named `file` in messages); each scene it lists
  /// must have its file in `resources`.
  void ReadBuildList(const std::string& file, const std::string& text, const Resources& resources);
  const std::vector<std::string>& BuildList() const { return names_; }
  /// Build index of `name`, or -1.
  int IndexOf(std::string_view name) const;

  /// Asks for the scene; false (and a warning) when no scene has that name or index.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  bool ReloadScene() { return LoadScene(current_); }
  const std::string& CurrentScene() const { return current_; }
  bool HasPendingLoad() const { return pending_.has_value(); }

  /// Carries out a pending load now (the world calls it at the end of the frame).
  void ApplyPendingLoad();

 private:
  World& world_;
  std::vector<std::string> names_;
  std::string current_;
  std::optional<std::string> pending_;
};

}  // namespace lh
