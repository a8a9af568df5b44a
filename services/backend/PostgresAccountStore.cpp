#include "services/backend/PostgresAccountStore.h"

#include <libpq-fe.h>

#include <utility>

namespace lh {

namespace {

constexpr size_t kKeptConnections = 16;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts("
    "  custom_id TEXT PRIMARY KEY,"
    "  player_id TEXT NOT NULL,"
    "  created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX IF NOT EXISTS accounts_by_player ON accounts(player_id);";

struct ResultCloser {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

std::string Reason(PGconn* connection) {
  std::string text = connection ? PQerrorMessage(connection) : "out of memory";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

/// The address without its password, for messages.
std::string Shown(const std::string& address) {
  const size_t scheme = address.find("://");
  const size_t at = address.find('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return address;
  const size_t colon = address.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return address;
  return address.substr(0, colon) + ":***" + address.substr(at);
}

}  // namespace

void PostgresAccountStore::Closer::operator()(PGconn* connection) const { PQfinish(connection); }

/// A connection borrowed for one operation; one that broke is not given back.
class PostgresAccountStore::Lease {
 public:
  explicit Lease(PostgresAccountStore& store) : store_(store), connection_(store.Take()) {}
  ~Lease() {
    if (PQstatus(connection_.get()) == CONNECTION_OK) store_.Give(std::move(connection_));
  }

  /// Runs `sql` with text parameters; throws with the server's reason when it fails.
  Result Run(const char* sql, std::initializer_list<const std::string*> values, const char* what) {
    std::vector<const char*> texts;
    for (const std::string* value : values) texts.push_back(value->c_str());
    Result result(PQexecParams(connection_.get(), sql, static_cast<int>(texts.size()), nullptr, texts.data(), nullptr,
                               nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      throw AccountStoreError(std::string(what) + " failed: " + Reason(connection_.get()));
    }
    return result;
  }

 private:
  PostgresAccountStore& store_;
  Connection connection_;
};

PostgresAccountStore::PostgresAccountStore(std::string address) : address_(std::move(address)) {
  Connection first = Connect();
  // Two backends starting together may both try to make the table; the loser sees it made.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Result made(PQexec(first.get(), kSchema));
    if (PQresultStatus(made.get()) == PGRES_COMMAND_OK) break;
    if (attempt == 1) {
      throw AccountStoreError("cannot make the accounts table in " + Shown(address_) + ": " + Reason(first.get()));
    }
  }
  Give(std::move(first));
}

PostgresAccountStore::~PostgresAccountStore() = default;

PostgresAccountStore::Connection PostgresAccountStore::Connect() const {
  Connection connection(PQconnectdb(address_.c_str()));
  if (PQstatus(connection.get()) != CONNECTION_OK) {
    throw AccountStoreError("cannot reach the accounts database " + Shown(address_) + ": " + Reason(connection.get()));
  }
  // The server's notices ("relation already exists, skipping") are no news for the operator.
  PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
  return connection;
}

PostgresAccountStore::Connection PostgresAccountStore::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      Connection connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  return Connect();
}

void PostgresAccountStore::Give(Connection connection) {
  std::lock_guard lock(mutex_);
  if (idle_.size() < kKeptConnections) idle_.push_back(std::move(connection));
}

std::optional<std::string> PostgresAccountStore::Find(const std::string& customId) {
  Lease lease(*this);
  const Result found = lease.Run("SELECT player_id FROM accounts WHERE custom_id = $1", {&customId}, "reading an account");
  if (PQntuples(found.get()) == 0) return std::nullopt;
  return std::string(PQgetvalue(found.get(), 0, 0));
}

AccountStore::Claim PostgresAccountStore::Create(const std::string& customId, const std::string& playerId) {
  Lease lease(*this);
  const Result made = lease.Run(
      "INSERT INTO accounts(custom_id, player_id) VALUES($1, $2) ON CONFLICT (custom_id) DO NOTHING RETURNING player_id",
      {&customId, &playerId}, "keeping an account");
  if (PQntuples(made.get()) == 1) return {PQgetvalue(made.get(), 0, 0), true};
  const Result kept = lease.Run("SELECT player_id FROM accounts WHERE custom_id = $1", {&customId}, "reading an account");
  if (PQntuples(kept.get()) == 0) throw AccountStoreError("an account vanished while it was made");
  return {PQgetvalue(kept.get(), 0, 0), false};
}

size_t PostgresAccountStore::Import(const std::map<std::string, std::string>& accounts) {
  Lease lease(*this);
  lease.Run("BEGIN", {}, "importing the accounts");
  try {
    size_t added = 0;
    for (const auto& [customId, playerId] : accounts) {
      const Result made = lease.Run("INSERT INTO accounts(custom_id, player_id) VALUES($1, $2) ON CONFLICT DO NOTHING",
                                    {&customId, &playerId}, "importing an account");
      added += std::stoul(PQcmdTuples(made.get()));
    }
    lease.Run("COMMIT", {}, "importing the accounts");
    return added;
  } catch (...) {
    lease.Run("ROLLBACK", {}, "undoing the import");
    throw;
  }
}

bool PostgresAccountStore::HasPlayer(const std::string& playerId) {
  Lease lease(*this);
  const Result found = lease.Run("SELECT 1 FROM accounts WHERE player_id = $1 LIMIT 1", {&playerId}, "reading an account");
  return PQntuples(found.get()) > 0;
}

size_t PostgresAccountStore::Count() {
  Lease lease(*this);
  const Result counted = lease.Run("SELECT count(*) FROM accounts", {}, "counting the accounts");
  return static_cast<size_t>(std::stoull(PQgetvalue(counted.get(), 0, 0)));
}

std::string PostgresAccountStore::Describe() const { return "PostgreSQL database " + Shown(address_); }

}  // namespace lh
