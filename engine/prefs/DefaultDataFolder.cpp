#include "engine/prefs/DefaultDataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/prefs/PrivateFiles.h"

namespace lh {
namespace {

constexpr const char* kAppName = "Lanehold";  // SDL's organisation and application name alike

bool IsAbsoluteSetting(const char* value) { return value && value[0] == '/'; }

// The folder SDL itself picks when XDG_DATA_HOME is unset, so a player's data stays in one place
// whether or not the variable is set to its usual value.
std::filesystem::path FallbackFolder() {
  const char* home = std::getenv("HOME");
  if (IsAbsoluteSetting(home)) return std::filesystem::path(home) / ".local" / "share" / kAppName / kAppName;
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  return temporary / kAppName / kAppName;
}

std::filesystem::path PrefPath() {
  // SDL reads XDG_DATA_HOME unchecked; an empty value makes it read before the text, and a relative
  // one would put the preferences wherever the game was started. Neither is asked of SDL.
  if (!IsAbsoluteSetting(std::getenv("XDG_DATA_HOME"))) return FallbackFolder();
  char* path = SDL_GetPrefPath(kAppName, kAppName);
  if (!path) return FallbackFolder();
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder.has_filename() ? folder : folder.parent_path();  // SDL ends it with a slash
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
  std::filesystem::path folder = PrefPath();
  MakePrivateFolder(folder);
  return folder;
}

}  // namespace lh
