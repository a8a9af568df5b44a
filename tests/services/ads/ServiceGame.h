#pragma once
// The test kit of the service suites: a resource folder that is the shipped one with some build
// settings changed (real files: links to the shipped folders and a rewritten Build.xml), a small
// backend on loopback that answers the login, the title data and picture downloads, and lookups of
// the running services.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/HeadlessGame.h"

namespace lh {
class SimulatedAdNetwork;
class QfData;
}  // namespace lh

namespace lh::test {

using SettingOverrides = std::vector<std::pair<std::string, std::string>>;

/// The shipped resources with the build settings `overrides` set (added when missing).
class CustomResources {
 public:
  explicit CustomResources(const SettingOverrides& overrides);
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
};

/// An HTTP server on 127.0.0.1 serving fixed answers by path, one connection at a time.
class LoopbackBackend {
 public:
  struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
  };
  LoopbackBackend();
  ~LoopbackBackend();
  LoopbackBackend(const LoopbackBackend&) = delete;
  LoopbackBackend& operator=(const LoopbackBackend&) = delete;

  void Serve(const std::string& path, Answer answer);
  /// "http://127.0.0.1:<port>".
  std::string Address() const;
  /// Paths requested so far.
  std::vector<std::string> Requests() const;

 private:
  void Run();
  void Handle(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

/// The login and title-data answers of a backend that signs in and hands out `titleData`.
void ServeLoginAndTitleData(LoopbackBackend& backend, const std::map<std::string, std::string>& titleData);

/// The simulated network "A", "B" or "C" of the ad manager, or null without one.
SimulatedAdNetwork* AdNetworkOf(const std::string& name);
/// The name of the network whose video shows, or "" when none does.
std::string NetworkShowingVideo();

/// A game booted from its start scene on the shipped resources with `settings` changed. Without a
/// "backendAddress" among them the login fails at once (no address), so the game is on the title
/// screen after Boot with its services up and no ad network started; the tutorials are marked done
/// so that no tutorial covers the screens.
class ServiceRun {
 public:
  explicit ServiceRun(const SettingOverrides& settings = {});
  HeadlessGame& Game() { return *game_; }
  World& GetWorld() { return game_->GetWorld(); }
  /// Loads the start scene and runs until its flow has left it (or `seconds` passed).
  void Boot(double seconds = 0.5);
  /// Steps frames, each followed by a short real pause so that answers from worker threads (the
  /// backend on loopback) keep up with the virtual clock, until `done` or `seconds` of game time.
  /// Returns whether `done` came true.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  /// What the promotion step does after a successful login: AdInit, InitNetworkB, InitNetworkC,
  /// then the time their first loads take.
  void StartNetworks();
  QfData& Ads();
  int Gems();
  int Stars();
  const std::string& Scene();

 private:
  std::unique_ptr<CustomResources> resources_;
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace lh::test
