#include "engine/platform/LinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

namespace {
std::vector<std::string>& OpenedLinks() {
  static std::vector<std::string> links;
  return links;
}
}  // namespace

void LinkOpener::Open(const World& world, const std::string& url) {
  OpenedLinks().push_back(url);
  Log::Info("opening link " + url);
  if (world.Options().headless) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open the link " + url + ": " + SDL_GetError());
}

const std::vector<std::string>& LinkOpener::Opened() { return OpenedLinks(); }

void LinkOpener::ClearOpened() { OpenedLinks().clear(); }

}  // namespace lh
