#pragma once
// The accounts in a PostgreSQL database, for backends on more than one machine: every backend
// that names the same database serves the same players, since the custom id is the table's key.
// Connections are opened as the workers need them and kept for reuse; a broken one is opened
// again on the next request.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/backend/AccountStore.h"

typedef struct pg_conn PGconn;

namespace lh {

class PostgresAccountStore : public AccountStore {
 public:
  /// `address` is a libpq connection address ("postgresql://user@host:port/db").
  explicit PostgresAccountStore(std::string address);
  ~PostgresAccountStore() override;

  std::optional<std::string> Find(const std::string& customId) override;
  Claim Create(const std::string& customId, const std::string& playerId) override;
  size_t Import(const std::map<std::string, std::string>& accounts) override;
  bool HasPlayer(const std::string& playerId) override;
  size_t Count() override;
  std::string Describe() const override;

 private:
  struct Closer {
    void operator()(PGconn* connection) const;
  };
  using Connection = std::unique_ptr<PGconn, Closer>;
  class Lease;

  Connection Connect() const;
  Connection Take();
  void Give(Connection connection);

  std::string address_;
  std::mutex mutex_;
  std::vector<Connection> idle_;
};

}  // namespace lh
