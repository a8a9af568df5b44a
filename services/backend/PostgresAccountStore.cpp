/*
 * Keeps accounts as rows of a PostgreSQL table, calling libpq through the functions that Pq()
 * returns. The constructor checks that the library loaded, connects, makes the table and its
 * index, and puts that first connection among the idle ones. An operation then takes a Lease,
 * which borrows an idle connection or opens a new one, sends its statements through Lease::Run and
 * hands the connection back at the end of its scope. The mutex guards only the idle list, so
 * operations on different connections can run at the same time. Failures surface as
 * AccountStoreError.
 */
#include "services/backend/PostgresAccountStore.h"

#include <utility>

#include "services/backend/PostgresLibrary.h"

namespace lh {

namespace {

constexpr size_t kKeptConnections = 16;

/// The client library's functions. Loaded here: a store exists only once its constructor found them.
const PostgresLibrary& Pq() { return *PostgresLibrary::Get(); }

// Both statements go to the server in one exec call, which runs them as a single transaction and
// returns the last result, so one status check covers the table and the index. The index serves
// HasPlayer, which looks up by player_id rather than by the key.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts("
    "  custom_id TEXT PRIMARY KEY,"
    "  player_id TEXT NOT NULL,"
    "  created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX IF NOT EXISTS accounts_by_player ON accounts(player_id);";

struct ResultCloser {
  void operator()(PGresult* result) const { Pq().clear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// A null connection means libpq could not even allocate one, so there is no message to ask for.
// libpq ends its messages with a newline, trimmed here so the text fits inside a longer sentence.
std::string Reason(PGconn* connection) {
  std::string text = connection ? Pq().errorMessage(connection) : "out of memory";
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

void PostgresAccountStore::Closer::operator()(PGconn* connection) const { Pq().finish(connection); }

/// A connection borrowed for one operation; one that broke is not given back.
class PostgresAccountStore::Lease {
 public:
  explicit Lease(PostgresAccountStore& store) : store_(store), connection_(store.Take()) {}
  ~Lease() {
    // A connection that is no longer OK stays in connection_, whose Closer finishes it when the
    // lease is destroyed.
    if (Pq().status(connection_.get()) == CONNECTION_OK) store_.Give(std::move(connection_));
  }

  /// Runs `sql` with text parameters; throws with the server's reason when it fails.
  Result Run(const char* sql, std::initializer_list<const std::string*> values, const char* what) {
    // These pointers refer to the callers' strings, which must outlive the call. The final 0 below
    // asks for results as text, which is why Count parses a number out of a string.
    std::vector<const char*> texts;
    for (const std::string* value : values) texts.push_back(value->c_str());
    Result result(Pq().execParams(connection_.get(), sql, static_cast<int>(texts.size()), nullptr, texts.data(), nullptr,
                               nullptr, 0));
    // A null result reads as PGRES_FATAL_ERROR, so running out of memory takes the same path as a
    // refused statement.
    const ExecStatusType status = Pq().resultStatus(result.get());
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
  // Checked before anything calls Pq(), which dereferences the table without looking.
  const auto& library = PostgresLibrary::Get();
  if (!library) throw AccountStoreError("cannot open the accounts database " + Shown(address_) + ": " + library.Error());
  Connection first = Connect();
  // Two backends starting together may both try to make the table; the loser sees it made.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Result made(Pq().exec(first.get(), kSchema));
    if (Pq().resultStatus(made.get()) == PGRES_COMMAND_OK) break;
    if (attempt == 1) {
      throw AccountStoreError("cannot make the accounts table in " + Shown(address_) + ": " + Reason(first.get()));
    }
  }
  Give(std::move(first));
}

PostgresAccountStore::~PostgresAccountStore() = default;

PostgresAccountStore::Connection PostgresAccountStore::Connect() const {
  Connection connection(Pq().connectdb(address_.c_str()));
  if (Pq().status(connection.get()) != CONNECTION_OK) {
    throw AccountStoreError("cannot reach the accounts database " + Shown(address_) + ": " + Reason(connection.get()));
  }
  // The server's notices ("relation already exists, skipping") are no news for the operator.
  Pq().setNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
  return connection;
}

PostgresAccountStore::Connection PostgresAccountStore::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      // The lock covers only this move; Connect runs after it is released, so a slow connection
      // attempt does not hold up other threads.
      Connection connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  return Connect();
}

void PostgresAccountStore::Give(Connection connection) {
  std::lock_guard lock(mutex_);
  // With 16 connections already idle, a 17th is not stored and closes when the parameter is
  // destroyed.
  if (idle_.size() < kKeptConnections) idle_.push_back(std::move(connection));
}

std::optional<std::string> PostgresAccountStore::Find(const std::string& customId) {
  Lease lease(*this);
  const Result found = lease.Run("SELECT player_id FROM accounts WHERE custom_id = $1", {&customId}, "reading an account");
  if (Pq().ntuples(found.get()) == 0) return std::nullopt;
  return std::string(Pq().getvalue(found.get(), 0, 0));
}

AccountStore::Claim PostgresAccountStore::Create(const std::string& customId, const std::string& playerId) {
  Lease lease(*this);
  const Result made = lease.Run(
      "INSERT INTO accounts(custom_id, player_id) VALUES($1, $2) ON CONFLICT (custom_id) DO NOTHING RETURNING player_id",
      {&customId, &playerId}, "keeping an account");
  // RETURNING gives a row only when the insert happened, so one row means this call claimed the id
  // and none means it was already taken.
  if (Pq().ntuples(made.get()) == 1) return {Pq().getvalue(made.get(), 0, 0), true};
  // Being a statement of its own, this read sees a row that another backend committed while the
  // insert waited on the same key, under the server's default isolation.
  const Result kept = lease.Run("SELECT player_id FROM accounts WHERE custom_id = $1", {&customId}, "reading an account");
  if (Pq().ntuples(kept.get()) == 0) throw AccountStoreError("an account vanished while it was made");
  return {Pq().getvalue(kept.get(), 0, 0), false};
}

size_t PostgresAccountStore::Import(const std::map<std::string, std::string>& accounts) {
  Lease lease(*this);
  // A transaction belongs to one connection, so every statement up to COMMIT or ROLLBACK goes
  // through this lease. BEGIN stands outside the try because nothing needs undoing if it fails.
  lease.Run("BEGIN", {}, "importing the accounts");
  try {
    size_t added = 0;
    for (const auto& [customId, playerId] : accounts) {
      const Result made = lease.Run("INSERT INTO accounts(custom_id, player_id) VALUES($1, $2) ON CONFLICT DO NOTHING",
                                    {&customId, &playerId}, "importing an account");
      // The affected-row count arrives as text, "1" for a new account and "0" for one already
      // there: three accounts with one known add up to 2.
      added += std::stoul(Pq().cmdTuples(made.get()));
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
  return Pq().ntuples(found.get()) > 0;
}

size_t PostgresAccountStore::Count() {
  Lease lease(*this);
  const Result counted = lease.Run("SELECT count(*) FROM accounts", {}, "counting the accounts");
  return static_cast<size_t>(std::stoull(Pq().getvalue(counted.get(), 0, 0)));
}

std::string PostgresAccountStore::Describe() const { return "PostgreSQL database " + Shown(address_); }

}  // namespace lh
