#pragma once
// The functions of the image library (PNG and JPEG decoding, PNG writing), loaded when the first
// picture is read or written rather than at start-up: a headless run that takes no screenshot reads
// none. See engine/platform/SharedLibrary.h.

#include <SDL_image.h>

#include "engine/platform/SharedLibrary.h"

namespace lh {

struct ImageLibrary {
  decltype(&::IMG_Load) load = nullptr;
  decltype(&::IMG_LoadPNG_RW) loadPngRw = nullptr;
  decltype(&::IMG_LoadJPG_RW) loadJpgRw = nullptr;
  decltype(&::IMG_SavePNG) savePng = nullptr;

  /// The table, loaded once on the first call; when the library is missing, the reason naming it.
  static const LoadedTable<ImageLibrary>& Get();
};

/// Reads the picture `file` (any format the library knows); null with the reason in SDL_GetError()
/// when it cannot be read, the library's absence included.
SDL_Surface* LoadPicture(const char* file);
/// Writes `surface` to `file` as a PNG; false with the reason in SDL_GetError() when it cannot.
bool SavePicturePng(SDL_Surface* surface, const char* file);

}  // namespace lh
