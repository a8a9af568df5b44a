#pragma once
// Every picture, sound, music track, font and animation of a resource folder decoded the way the
// game loads it, so that `--check-data` finds a file that has the right name but not the right
// content (a half-written picture, a sound that is no sound) before the game stops on it.

#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

class MediaCheck {
 public:
  /// One problem per file that does not decode, naming the file.
  static std::vector<DataError> Run(const Resources& resources);
};

}  // namespace lh
