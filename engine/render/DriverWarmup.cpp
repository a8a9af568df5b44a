#include "engine/render/DriverWarmup.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string_view>

#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"

namespace lh {

namespace {

// Mesa's driver: one library for every device it drives, hard and soft, under many names of one
// file; the software one is there wherever Mesa is.
constexpr const char* kDriverFile = "swrast_dri.so";

/// Opens `library` for good (every symbol bound now, none in the program's scope); null when missing.
void* Load(const char* library) { return dlopen(library, RTLD_NOW | RTLD_LOCAL); }

/// The folder of a loaded library, found through the loader's own record of it.
std::filesystem::path FolderOf(void* handle) {
  link_map* map = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return std::filesystem::path(map->l_name).parent_path();
}

/// The folder of the driver: the first folder of LIBGL_DRIVERS_PATH that holds it, as Mesa looks
/// there first, or "dri" beside the GL dispatch library.
std::filesystem::path DriverFolder(void* dispatch) {
  if (const char* list = std::getenv("LIBGL_DRIVERS_PATH"); list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::filesystem::path folder(std::string(rest.substr(0, colon)));
      std::error_code error;
      if (!folder.empty() && std::filesystem::exists(folder / kDriverFile, error)) return folder;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return {};
  }
  const std::filesystem::path beside = FolderOf(dispatch);
  return beside.empty() ? beside : beside / "dri";
}

}  // namespace

std::vector<std::filesystem::path> DriverWarmup::Libraries() {
  std::vector<std::filesystem::path> libraries;
  void* dispatch = nullptr;
  for (const char* name : {"libGL.so.1", "libEGL.so.1"}) {
    if (void* handle = Load(name)) {
      libraries.emplace_back(name);
      if (!dispatch) dispatch = handle;
    }
  }
  if (!dispatch) return libraries;
  // Mesa's side of the two, which they open once the renderer asks for a display; a machine without
  // Mesa has neither, and loading skips them.
  libraries.emplace_back("libGLX_mesa.so.0");
  libraries.emplace_back("libEGL_mesa.so.0");
  const std::filesystem::path folder = DriverFolder(dispatch);
  std::error_code error;
  if (!folder.empty() && std::filesystem::exists(folder / kDriverFile, error)) libraries.push_back(folder / kDriverFile);
  return libraries;
}

DriverWarmup::DriverWarmup()
    // SDL's event system opens the desktop bus library as it starts: started here, before the
    // loading begins, rather than by the game's input on the main thread in the middle of it.
    // (Not the whole video: on X11 that opens the display first, which would start the loading late.)
    : eventsStarted_(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0),
      thread_([] {
        // The first frame decodes pictures and sets text before the renderer is made: those two
        // libraries first, so that the game's main thread never waits here to open them.
        ImageLibrary::Get();
        FontLibrary::Get();
        // The libraries are never closed: the renderer uses them until the program ends.
        for (const std::filesystem::path& library : Libraries()) Load(library.c_str());
      }) {}

DriverWarmup::~DriverWarmup() {
  thread_.join();
  if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace lh
