#include "tests/support/HeadlessGame.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include <unistd.h>

namespace lh::test {
namespace fs = std::filesystem;

fs::path ResourceFolder() {
  if (const char* env = std::getenv("LANEHOLD_RESOURCES"); env && *env) return env;
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device random;
  path_ = fs::temp_directory_path() /
          ("lanehold-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

HeadlessGame::HeadlessGame(std::uint64_t seed, fs::path resources, fs::path dataDir) {
  if (dataDir.empty()) {
    temp_ = std::make_unique<TempFolder>();
    dataDir = temp_->Path();
  }
  dataDir_ = dataDir;
  GameOptions options;
  options.resources = resources.empty() ? ResourceFolder() : resources;
  options.dataDir = dataDir_;
  options.seed = seed;
  options.headless = true;
  game_ = std::make_unique<Game>(options);
}

HeadlessGame::~HeadlessGame() { game_.reset(); }

void HeadlessGame::Start(const std::string& scene) {
  game_->Start(scene);
  Step();
}

void HeadlessGame::Step(int frames) { game_->Run(frames, kFrame); }

void HeadlessGame::RunFor(double seconds) { game_->RunFor(seconds, kFrame); }

}  // namespace lh::test
