#pragma once
// Every check of the game's data tables over one resource folder: each table's schema and its own
// rules, and the rules between tables (every enemy a level sends is a kind of the enemy table).
// The game runs it before it starts; `lanehold --check-data [DIR]` lists what it finds.

#include <filesystem>
#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

class DataCheck {
 public:
  /// Every problem found, file by file, in the order of the files.
  static std::vector<DataError> Run(const Resources& resources);
  /// Run, then every template and scene of the folder, as the game checks them when it boots, and
  /// every resource they and the tables lead to, and every picture, sound, font and animation of
  /// the folder decoded (MediaCheck).
  static std::vector<DataError> RunWithTemplates(const std::filesystem::path& folder);
};

}  // namespace lh
