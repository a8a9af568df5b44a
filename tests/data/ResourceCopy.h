#pragma once
// A private copy of the shipped resource folder, for tests that change tables or write them, and
// for booting the game on the data stores while other parts of the tree are still being written:
// the text folders (tables, templates, scenes, settings) are copied, the large picture and sound
// folders are linked, and templates that the game's check refuses are left out of the copy (the
// test output says how many), so a template in progress elsewhere does not stop these tests.
// Removed with the object.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataError.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

class ResourceCopy {
 public:
  ResourceCopy() : root_(temp_.Path() / "resources") {
    namespace fs = std::filesystem;
    fs::create_directories(root_);
    for (const auto& entry : fs::directory_iterator(ResourceFolder())) {
      const std::string name = entry.path().filename().string();
      if (name == "Textures" || name == "Audios") {
        fs::create_directory_symlink(fs::absolute(entry.path()), root_ / name);
      } else {
        fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
      }
    }
    LeaveOutRefusedTemplates();
  }

  /// One copy for the whole test program, for tests that only read the resources.
  static const ResourceCopy& Shared() {
    static const ResourceCopy copy;
    return copy;
  }

  const std::filesystem::path& Path() const { return root_; }
  /// The file of a resource path with its extension, inside the copy.
  std::filesystem::path File(std::string_view resourcePath, std::string_view extension = ".xml") const {
    return root_ / (std::string(resourcePath) + std::string(extension));
  }
  /// Replaces the text of a resource.
  void Write(std::string_view resourcePath, const std::string& text) const {
    std::ofstream(File(resourcePath), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(std::string_view resourcePath) const {
    std::ifstream in(File(resourcePath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  void LeaveOutRefusedTemplates() const {
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    // A template left out can make one that nests it fail in turn, so go until none is refused.
    for (int pass = 0; pass < 8; ++pass) {
      WorldOptions options;
      options.resources = root_;
      World world(registry, options);
      const auto problems = world.Templates().CheckAll();
      if (problems.empty()) return;
      std::fprintf(stderr, "[resource copy] %zu template(s) the game refuses are left out, as %s\n",
                   problems.size(), problems.front().what());
      for (const DataError& problem : problems) {
        std::error_code ec;
        std::filesystem::remove(problem.File(), ec);
      }
    }
  }

  TempFolder temp_;
  std::filesystem::path root_;
};

}  // namespace lh::test
