/*
 * Binds SDL2_image's functions on first use and wraps reading and writing a picture. Both wrappers
 * report a missing library through SDL's own error text, so a caller handles it just like a file
 * that cannot be read or written.
 */
#include "engine/render/ImageLibrary.h"

namespace lh {

const LoadedTable<ImageLibrary>& ImageLibrary::Get() {
  // Process-wide by nature, as dlopen itself: a function-local static, loaded once.
  static const LoadedTable<ImageLibrary> loaded("libSDL2_image-2.0.so.0", [](const SharedLibrary& library, ImageLibrary& image) {
    LH_BIND_FUNCTION(library, image.load, IMG_Load);
    LH_BIND_FUNCTION(library, image.loadPngRw, IMG_LoadPNG_RW);
    LH_BIND_FUNCTION(library, image.loadJpgRw, IMG_LoadJPG_RW);
    LH_BIND_FUNCTION(library, image.savePng, IMG_SavePNG);
  });
  return loaded;
}

SDL_Surface* LoadPicture(const char* file) {
  const auto& image = ImageLibrary::Get();
  if (!image) {
    // Passed as an argument, not as the format, so a percent sign in the reason is kept as text.
    SDL_SetError("%s", image.Error().c_str());
    return nullptr;
  }
  return image->load(file);
}

bool SavePicturePng(SDL_Surface* surface, const char* file) {
  const auto& image = ImageLibrary::Get();
  if (!image) {
    SDL_SetError("%s", image.Error().c_str());
    return false;
  }
  return image->savePng(surface, file) == 0;
}

}  // namespace lh
