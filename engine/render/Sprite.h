#pragma once
// A picture of the resource store, named by its path ("Textures/Background/bg_stage_1"). Its size
// is read from the file's header when it is first looked up; the renderer loads its pixels the first
// time it draws it.

#include <filesystem>
#include <string>

namespace lh {

struct Sprite {
  std::string path;             ///< resource path without extension
  std::string name;             ///< last part of the path ("3" for ".../Walk/3")
  std::filesystem::path file;   ///< the PNG file
  int width = 0;                ///< pixels
  int height = 0;               ///< pixels
};

}  // namespace lh
