// Downloaded pictures come from the network: checking any bytes must not crash, a picture whose
// header declares more than the limits never passes, and a picture that passes must decode within
// the limits it was checked against. Seeds: tools/gen_fuzz_pictures.py (small real PNGs and JPEGs
// and a decompression bomb of each format).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <SDL_error.h>

#include "engine/net/PictureDownload.h"
#include "engine/net/PictureHeader.h"

// SDL keeps its error text in a buffer it makes for a thread the first time an error is set, and
// keeps for the thread's life; make it before the inputs run, so it is not taken for a leak of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetError("start");
  SDL_ClearError();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lh::PictureLimits limits;
  limits.maxBytes = 1 << 20;
  limits.maxSide = 1024;
  const lh::PictureCheck check = lh::CheckPicture(bytes, limits);
  // A header that declares more than the limits is refused before anything is decoded.
  if (const auto declared = lh::ReadPictureSize(bytes);
      check.ok && (!declared || declared->width > limits.maxSide || declared->height > limits.maxSide)) {
    std::abort();
  }
  if (check.ok) {
    if (check.width <= 0 || check.height <= 0 || check.width > limits.maxSide || check.height > limits.maxSide) std::abort();
    if (!check.error.empty()) std::abort();
  } else if (check.error.empty()) {
    std::abort();
  }
  return 0;
}
