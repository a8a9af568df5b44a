#pragma once
// Every picture, frame folder, sound, music track, animator and font the game names must exist in
// the resource store: the ones written into templates and scenes, and the ones the game builds from
// the kind ids of its tables ("Textures/Characters/Units/Unit_" + id + "/Icon" and so on).

#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

class ResourceReferences {
 public:
  /// One problem per missing resource, naming the file and line that names it (for the paths the
  /// game builds from ids: the table that holds the id).
  static std::vector<DataError> Check(const Resources& resources);
};

}  // namespace lh
