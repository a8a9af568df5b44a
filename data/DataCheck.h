#pragma once
// Every check of the game's data tables over one resource folder: each table's schema and its own
// rules, and the rules between tables (every enemy a level sends is a kind of the enemy table).
// The game runs it before it starts; ContentCheck adds the templates, scenes and media to it.

#include <filesystem>
#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

class DataCheck {
 public:
  /// Every problem found, file by file, in the order of the files.
  static std::vector<DataError> Run(const Resources& resources);
};

}  // namespace lh
