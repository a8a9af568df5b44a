#pragma once
// Where the backend keeps its accounts: one row per account, the custom id unique, the player id
// fixed when the account is made. The backend keeps no other state, so several backends that
// share one PostgreSQL database serve the same players. A store that cannot be reached throws
// AccountStoreError, which the backend answers with 503.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace lh {

struct AccountStoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AccountStore {
 public:
  struct Claim {
    /// The player id kept for the custom id.
    std::string playerId;
    /// True when this call made the account.
    bool created = false;
  };

  virtual ~AccountStore() = default;

  /// The player id of `customId`, if it has an account.
  virtual std::optional<std::string> Find(const std::string& customId) = 0;
  /// Makes the account `customId` → `playerId` unless the custom id has one; either way answers
  /// the player id kept. Once it returns, the account survives a crash of the backend.
  virtual Claim Create(const std::string& customId, const std::string& playerId) = 0;
  /// Makes every account of `accounts` (custom id → player id) that the store does not have, in
  /// one transaction; answers how many were new.
  virtual size_t Import(const std::map<std::string, std::string>& accounts) = 0;
  /// Whether some account has `playerId`.
  virtual bool HasPlayer(const std::string& playerId) = 0;
  /// Accounts kept.
  virtual size_t Count() = 0;
  /// What the store is, for the start-up line ("SQLite file x.db").
  virtual std::string Describe() const = 0;
};

/// Opens the store `database` names: a "postgresql://" or "postgres://" address is a PostgreSQL
/// database, anything else the path of an SQLite file (made when missing). Throws
/// AccountStoreError with a readable reason when it cannot be opened.
std::unique_ptr<AccountStore> OpenAccountStore(const std::string& database);

}  // namespace lh
