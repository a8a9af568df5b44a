#pragma once
// The anonymous backend account of this device and the remote settings. At start the ad manager
// calls `callCloudLogin`: the account of the custom id "a" + device id is signed in (created on
// first use), then the title data — a flat map of text keys to text values the operators edit — is
// read and written into QfData's class-wide values. Nothing is retried; without the backend the
// game runs on the start-up defaults.

#include <map>
#include <memory>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class EmbeddedBackend;
class HttpClient;
struct HttpResponse;

/// The account of the running game: signed out until a login succeeds.
struct CloudAccount {
  std::string CloudUserID;
  bool IsNetAvailable = false;
};

class CloudDataManager : public Component {
 public:
  CloudDataManager();
  ~CloudDataManager() override;

  /// Backend player id of the signed-in account; empty until a login succeeds.
  static constexpr RegistryPartValue<CloudAccount, std::string, &CloudAccount::CloudUserID> CloudUserID{};
  /// Prefix of the custom id; the rest is the device's unique id.
  static constexpr const char* kCustomIdPrefix = "a";
  /// False at start-up; true once a login has succeeded.
  static constexpr RegistryPartValue<CloudAccount, bool, &CloudAccount::IsNetAvailable> IsNetAvailable{};

  /// The backend title id, a short hexadecimal string; empty means the build setting "cloudTitleId".
  std::string mCloudTitleId;
  /// Base address of the backend ("http://host:port"); empty means the build setting "backendAddress".
  /// "local" (or an empty setting) runs the game's own backend in this process, on a free loopback
  /// port, with its accounts and title data in the "Backend" folder of the player's data folder.
  /// "off" signs in to nothing: the game goes on offline at once.
  std::string backendAddress;
  /// The backend address that runs the game's own backend.
  static constexpr const char* kLocalBackend = "local";
  /// The backend address of a game with no backend.
  static constexpr const char* kNoBackend = "off";
  /// Limit of each backend request, seconds.
  float timeoutSeconds = 10;

  static void Describe(ClassInfo<CloudDataManager>& c);

  void Awake() override;
  void OnDestroy() override;

  /// Signs in with the custom id of this device, creating the account on first use.
  void callCloudLogin();
  /// The sign-in succeeded with the backend player id `playerId`.
  void OnLoginSuccess(const std::string& playerId);
  /// The sign-in failed; `errorReport` is a readable report.
  void OnLoginFailure(const std::string& errorReport);
  /// Requests all title data; its completion applies the remote settings.
  void ClientGetTitleData();

  /// Writes the remote settings of `titleData` into QfData's class-wide values, key by key. A key
  /// whose value is malformed is logged and skipped; the other keys still apply. Returns true when
  /// the promotion picture is to be downloaded.
  static bool ApplyTitleData(const std::map<std::string, std::string>& titleData);

  /// The custom id of this device: "a" followed by its unique id.
  std::string CustomId();

  /// Restores the class-wide values to their start-up state (a new game in the same process).
  static void ResetAccount();

 private:
  void OnLoginResponse(const HttpResponse& response);
  void OnTitleDataResponse(const HttpResponse& response);
  std::string BackendAddress() const;
  /// Why the game's own backend failed after a start held back until the first frame; else empty.
  const std::string& LocalBackendFailure() const;
  std::string TitleId() const;

  /// Starts the game's own backend and points the address at it; on failure the address stays
  /// empty and the login reports why.
  void StartLocalBackend();

  std::unique_ptr<EmbeddedBackend> localBackend_;
  std::string localBackendFailure_;
  std::unique_ptr<HttpClient> http_;
};

}  // namespace lh
