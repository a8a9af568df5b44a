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
// always reaches the same account, even after a restart. The accounts live in an AccountStore; the
// service keeps no other state. The title data is read from its file at every request, so the
// operators can edit it while the server runs.

#include <filesystem>
#include <memory>
#include <string>

#include "services/backend/AccountStore.h"
#include "services/backend/HttpServer.h"

namespace lh {

struct BackendConfig {
  /// The only title served.
  std::string titleId;
  /// JSON object of text keys to text values.
  std::filesystem::path titleDataFile;
  /// The account store: an SQLite file, or a "postgresql://" address.
  std::string database;
  /// Accounts to import at start (JSON object custom id → player id); empty imports none.
  std::filesystem::path accountsFile;
};

class BackendService {
 public:
  /// Opens the store and imports the accounts file; throws AccountStoreError or AccountImportError
  /// with a readable reason.
  explicit BackendService(BackendConfig config);
  /// Serves `store` (tests hand one in to share it between services).
  BackendService(BackendConfig config, std::shared_ptr<AccountStore> store);

  ServerReply Handle(const ServerRequest& request);

  /// The player id of `customId` in this title.
  std::string PlayerIdFor(const std::string& customId) const;
  /// Accounts kept.
  size_t AccountCount() const;
  /// Accounts the accounts file added at start.
  size_t Imported() const { return imported_; }
  AccountStore& Store() const { return *store_; }

  /// Whether `customId` can name an account: 1 to 100 bytes.
  static bool ValidCustomId(const std::string& customId);

 private:
  ServerReply Route(const ServerRequest& request);
  ServerReply Login(const std::string& body);
  ServerReply TitleData(const std::string& body);

  BackendConfig config_;
  std::shared_ptr<AccountStore> store_;
  size_t imported_ = 0;
};

}  // namespace lh
