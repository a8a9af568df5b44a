#pragma once
// The backend service run inside the game's own process, for a desktop game with no backend
// address: the same service and HTTP server as lanehold-backend, on a free port of 127.0.0.1, with
// its account database and its title-data file in a folder of the player's data folder. The game
// talks to it over loopback HTTP exactly as to a remote backend.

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
  /// readable reason when it cannot start.
  EmbeddedBackend(const std::string& titleId, const std::filesystem::path& folder);
  ~EmbeddedBackend();
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  /// "http://127.0.0.1:<port>".
  std::string Address() const;

  static constexpr const char* kDatabaseName = "accounts.db";
  static constexpr const char* kTitleDataName = "TitleData.json";

 private:
  std::unique_ptr<BackendService> service_;
  std::unique_ptr<HttpServer> server_;
};

}  // namespace lh
