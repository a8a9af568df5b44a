#pragma once
// The reference backend of the cloud account and the remote settings.
//
//   POST /v1/login       {"titleId": "...", "customId": "...", "createAccount": true}
//                        → {"playerId": "...", "newlyCreated": bool}
//   POST /v1/title-data  {"titleId": "...", "playerId": "..."}  → {"data": {"key": "value", ...}}
//   GET  /v1/health      → {"status": "ok"}
//
// Errors answer {"error": "Code", "message": "readable text"} with a 4xx or 5xx status. A player id
// is 16 hexadecimal characters derived from the title id and the custom id, so the same custom id
// always reaches the same account, even after a restart. The title data is read from its file at
// every request, so the operators can edit it while the server runs.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "app/backend/HttpServer.h"

namespace lh {

struct BackendConfig {
  /// The only title served.
  std::string titleId;
  /// JSON object of text keys to text values.
  std::filesystem::path titleDataFile;
  /// Where created accounts are kept between runs (JSON object custom id → player id); empty keeps
  /// them in memory only.
  std::filesystem::path accountsFile;
};

class BackendService {
 public:
  explicit BackendService(BackendConfig config);

  ServerReply Handle(const ServerRequest& request);

  /// The player id of `customId` in this title.
  std::string PlayerIdFor(const std::string& customId) const;
  /// Accounts created so far.
  size_t AccountCount() const;

 private:
  ServerReply Login(const std::string& body);
  ServerReply TitleData(const std::string& body);
  void LoadAccounts();
  void SaveAccounts() const;

  BackendConfig config_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> accounts_;  // custom id → player id
};

}  // namespace lh
