/*
 * Boots the game without a window for a test and moves it on in frames of fixed length. The
 * constructor settles the data folder and the options, creates the game and adjusts its backend
 * address before a scene is started. Start loads a scene, after which Step, RunFor and Tap advance
 * it. LogCapture replaces the log's sink while it lives and puts the earlier one back.
 */
#include "tests/support/HeadlessGame.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include <unistd.h>

namespace lh::test {
namespace fs = std::filesystem;

fs::path ResourceFolder() {
  // A variable set to the empty string counts as unset.
  if (const char* env = std::getenv("LANEHOLD_RESOURCES"); env && *env) return env;
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device random;
  // The counter keeps folders of one process apart; the process id and the random number keep
  // apart those of tests running at the same time.
  path_ = fs::temp_directory_path() /
          ("lanehold-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

HeadlessGame::HeadlessGame(std::uint64_t seed, fs::path resources, fs::path dataDir, std::string language) {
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
  options.language = std::move(language);
  game_ = std::make_unique<Game>(options);
  // A test's game signs in to no backend unless its resources name one: a port nothing listens on,
  // so the login fails in the frame after it was sent, and no backend starts for every test.
  // Tests of the game's own backend set "local" before Start.
  const std::string backend = GetWorld().GetSettings().Get("backendAddress");
  if (backend.empty() || backend == "local") GetWorld().GetSettings().Set("backendAddress", kNoBackendAddress);
}

// The game goes first, while the data folder that temp_ may own still exists.
HeadlessGame::~HeadlessGame() { game_.reset(); }

void HeadlessGame::Start(const std::string& scene) {
  game_->Start(scene);
  Step();
}

void HeadlessGame::Step(int frames) { game_->Run(frames, kFrame); }

void HeadlessGame::RunFor(double seconds) { game_->RunFor(seconds, kFrame); }

void HeadlessGame::Tap(Vec2 worldPoint) {
  // The origin lands on pixel (640, 360). World y grows upwards and pixel y downwards, so the
  // point (1, 0.5) becomes (1000, 180).
  const Vec2 at{640 + worldPoint.x * 360, 360 - worldPoint.y * 360};
  auto* input = GetWorld().GetSystem<InputSystem>();
  const double now = GetWorld().GetTime().RealTimeSinceStartup();
  // The release comes 0.05 s after the press, three frames of 1/60 s, so the two do not fall
  // together.
  input->Replay({{now, InputEvent::Kind::Down, at, {}}, {now + 0.05, InputEvent::Kind::Up, at, {}}});
  while (input->PendingScriptEvents() > 0) Step();
  Step();
}

void HeadlessGame::Tap(const Entity& entity) { Tap(entity.Position()); }

LogCapture::LogCapture() {
  // The sink holds this object's address. Captures that overlap must end in reverse order, since
  // each puts back the sink it found.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
    lines_.emplace_back(message);
    if (level == LogLevel::Warning) warnings_.emplace_back(message);
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
  for (const std::string& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace lh::test
