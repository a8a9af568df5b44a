/*
 * Logs the link before anything else, so headless runs keep a trace; a failed SDL call ends in a
 * warning.
 */
#include "ui/menu/OpenLink.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

void OpenLink(World& world, const std::string& url) {
  Log::Info("opening link " + url);
  if (world.Options().headless) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("the link could not be opened: " + std::string(SDL_GetError()));
}

}  // namespace lh
