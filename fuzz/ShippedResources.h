#pragma once
// The game's shipped resources for fuzzers that need a running world: $LANEHOLD_RESOURCES, or
// resources/ of the folder the fuzzer runs in (scripts/fuzz runs them from the source tree).

#include <cstdlib>
#include <filesystem>

namespace lh::fuzz {

inline std::filesystem::path ShippedResources() {
  const char* folder = std::getenv("LANEHOLD_RESOURCES");
  return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path("resources");
}

}  // namespace lh::fuzz
