#pragma once
// The backend service run inside the game's own process, for a desktop game with no backend
// address: the same service and HTTP server as lanehold-backend, on a free port of 127.0.0.1, with
// its account database and its title-data file in a folder of the player's data folder. The game
// talks to it over loopback HTTP exactly as to a remote backend.
//
// On a windowed start still waiting for its first frame (engine/platform/FirstFrame.h) only the
// listening socket opens at once, so the address is known; the service, its request parser and its
// workers start once the frame is shown. A request sent meanwhile waits in the socket's backlog.

#include <filesystem>
#include <memory>
#include <string>

namespace lh {

class BackendService;
class HttpServer;

class EmbeddedBackend {
 public:
  /// Starts serving title `titleId` from `folder` (made when missing): "accounts.db" and
  /// "TitleData.json" (written as an empty object when missing). Throws std::runtime_error with a
  /// readable reason when it cannot start; a start held back until the first frame reports its
  /// reason through Failure() instead, and closes the socket.
  EmbeddedBackend(const std::string& titleId, const std::filesystem::path& folder);
  ~EmbeddedBackend();
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  /// "http://127.0.0.1:<port>".
  std::string Address() const;
  /// Why a start held back until the first frame failed; empty while it serves or is yet to start.
  /// Read on the game's thread, where that start runs.
  const std::string& Failure() const { return failure_; }

  static constexpr const char* kDatabaseName = "accounts.db";
  static constexpr const char* kTitleDataName = "TitleData.json";

 private:
  void Listen();
  /// The service over `folder_`, the parser and the workers; throws with the reason.
  void Begin();

  std::string titleId_;
  std::filesystem::path folder_;
  std::unique_ptr<BackendService> service_;
  std::unique_ptr<HttpServer> server_;
  std::string failure_;
  /// Cleared on destruction, so a start still held back finds its backend gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lh
