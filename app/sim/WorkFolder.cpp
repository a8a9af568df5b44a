/*
 * Provides the scratch folder of a run and the whole-folder copies made in it.
 */
#include "app/sim/WorkFolder.h"

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

namespace lh::sim {

namespace fs = std::filesystem;

namespace {

fs::path WorkBase() {
  std::error_code ec;
  // Must be a writable folder; with the error code a failed lookup falls through to the temporary
  // folder.
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

std::string LevelName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "level-%02d", level);
  return name;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  // Emptied first, or files missing from `from` would survive.
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

WorkFolder::WorkFolder() {
  std::random_device random;
  // Process number and random number keep parallel runs apart.
  path_ = WorkBase() / ("lanehold-sim-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
  fs::create_directories(path_);
}

WorkFolder::~WorkFolder() {
  std::error_code ec;
  // The error code keeps the destructor from throwing.
  fs::remove_all(path_, ec);
}

}  // namespace lh::sim
