#pragma once
// Every check of a resource folder as the whole game sees it: the data tables (DataCheck), every
// template and scene as the game checks them when it boots, every resource they and the tables lead
// to, the tutorial overlay, and every picture, sound, font and animation decoded (MediaCheck).
// `lanehold --check-data [DIR]` lists what it finds.

#include <filesystem>
#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class ContentCheck {
 public:
  /// Every problem found, the tables first.
  static std::vector<DataError> Run(const std::filesystem::path& folder);
};

}  // namespace lh
