/*
 * Keeps accounts in one SQLite file, through a single connection and four prepared statements. The
 * constructor makes the folder and calls Open, which checks the file, makes the table and prepares
 * the statements. A damaged file is closed, set aside and replaced by a new database, while other
 * failures throw. Lookups and writes hold the mutex from binding to reset, because they share the
 * connection, its statements and its count of changed rows.
 */
#include "services/backend/SqliteAccountStore.h"

#include <sqlite3.h>

#include <iostream>
#include <system_error>

#include "engine/prefs/SetAside.h"

namespace lh {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts("
    "  custom_id TEXT PRIMARY KEY NOT NULL,"
    "  player_id TEXT NOT NULL,"
    "  created_at INTEGER NOT NULL DEFAULT (unixepoch())"
    ") WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS accounts_by_player ON accounts(player_id);";

// How long a statement waits for another connection's lock on the file before it fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Extended result codes keep the primary code in their low byte, so the mask catches every
// variant: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SqliteAccountStore::SqliteAccountStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string reason;
  Opened opened = Open(reason);
  if (opened == Opened::Damaged) {
    // The handle is closed before the file is moved, and Open then starts from a null one. This
    // happens once: a second Damaged result ends in the throw below.
    Close();
    SetAside();
    opened = Open(reason);
  }
  if (opened != Opened::Yes) {
    // The destructor does not run for a constructor that throws, and a failed open can still leave
    // a handle to release.
    Close();
    throw AccountStoreError("cannot open the accounts database " + file_.string() + ": " + reason);
  }
}

SqliteAccountStore::~SqliteAccountStore() { Close(); }

SqliteAccountStore::Opened SqliteAccountStore::Open(std::string& reason) {
  auto failed = [&](int result) {
    // SQLite leaves the handle null when it cannot allocate it; the reason then comes from the
    // result code alone.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
    return IsDamage(result) ? Opened::Damaged : Opened::Failed;
  };
  // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ is what keeps two threads
  // from using it at once.
  const int opened = sqlite3_open_v2(file_.c_str(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) return failed(opened);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // journal_mode is the first statement that reads the file header: a file that is no database
  // shows here. A full sync makes each answered login's account survive even a power cut.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return failed(result);
  }
  {
    // The full check, not the quick one: a file cut short reads as zeros, which only the
    // comparison of the table with its index shows.
    SqliteStatement check(db_, "PRAGMA integrity_check(1)");
    if (!check.Prepared()) return failed(check.PrepareResult());
    const int checked = check.Step();
    if (checked != SQLITE_ROW) return failed(checked);
    if (check.ColumnText(0) != "ok") {
      reason = "the integrity check found damage";
      return Opened::Damaged;
    }
  }
  const int made = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (made != SQLITE_OK) return failed(made);
  find_ = SqliteStatement(db_, "SELECT player_id FROM accounts WHERE custom_id = ?1");
  insert_ = SqliteStatement(db_, "INSERT INTO accounts(custom_id, player_id) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
  player_ = SqliteStatement(db_, "SELECT 1 FROM accounts WHERE player_id = ?1 LIMIT 1");
  count_ = SqliteStatement(db_, "SELECT count(*) FROM accounts");
  for (const SqliteStatement* statement : {&find_, &insert_, &player_, &count_}) {
    // A table of that name without our columns: a file that is not ours to read.
    if (!statement->Prepared()) {
      reason = "the accounts table has other columns";
      return Opened::Damaged;
    }
  }
  return Opened::Yes;
}

void SqliteAccountStore::Close() {
  // The statements go first, since sqlite3_close refuses with SQLITE_BUSY while prepared ones
  // remain and the handle would leak.
  find_ = SqliteStatement();
  insert_ = SqliteStatement();
  player_ = SqliteStatement();
  count_ = SqliteStatement();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteAccountStore::SetAside() {
  const std::filesystem::path aside = SetAsideDatabase(file_, "damaged");
  if (aside.empty()) {
    throw AccountStoreError("the accounts database " + file_.string() + " is damaged and cannot be set aside");
  }
  std::cerr << "lanehold-backend: the accounts database " << file_.string() << " is damaged; it was set aside as "
            << aside.string() << " and a new database was started\n";
}

// The caller must already hold mutex_. Create calls this under its own lock, and a std::mutex
// cannot be locked twice by one thread.
std::optional<std::string> SqliteAccountStore::FindLocked(const std::string& customId) {
  find_.BindText(1, customId);
  const int step = find_.Step();
  std::optional<std::string> found;
  // Copied out before the reset below, which ends the life of SQLite's column text. The reset also
  // comes before the throw, so a failed read leaves the statement ready for the next call.
  if (step == SQLITE_ROW) found = std::string(find_.ColumnText(0));
  find_.Reset();
  if (step != SQLITE_ROW && step != SQLITE_DONE) {
    throw AccountStoreError(std::string("reading an account failed: ") + sqlite3_errstr(step));
  }
  return found;
}

std::optional<std::string> SqliteAccountStore::Find(const std::string& customId) {
  std::lock_guard lock(mutex_);
  return FindLocked(customId);
}

AccountStore::Claim SqliteAccountStore::Create(const std::string& customId, const std::string& playerId) {
  std::lock_guard lock(mutex_);
  insert_.BindText(1, customId);
  insert_.BindText(2, playerId);
  const int result = insert_.Run();
  if (result != SQLITE_DONE) throw AccountStoreError(std::string("keeping an account failed: ") + sqlite3_errstr(result));
  // One changed row means the insert took place; zero means the custom id was already there, and
  // the player id kept with it is returned instead.
  if (sqlite3_changes(db_) == 1) return {playerId, true};
  const auto kept = FindLocked(customId);
  if (!kept) throw AccountStoreError("an account vanished while it was made");
  return {*kept, false};
}

size_t SqliteAccountStore::Import(const std::map<std::string, std::string>& accounts) {
  std::lock_guard lock(mutex_);
  auto fail = [this](const char* what) {
    // Copied before the rollback, which would replace the connection's message with its own. The
    // rollback's result is ignored, as when BEGIN itself failed and there is no transaction to
    // end.
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw AccountStoreError(std::string(what) + " failed: " + reason);
  };
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through the accounts.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail("importing the accounts");
  size_t added = 0;
  for (const auto& [customId, playerId] : accounts) {
    insert_.BindText(1, customId);
    insert_.BindText(2, playerId);
    if (insert_.Run() != SQLITE_DONE) fail("importing an account");
    // Adds 1 for a new account and 0 for one already present, so the total counts only the rows
    // this import made.
    added += static_cast<size_t>(sqlite3_changes(db_));
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("importing the accounts");
  return added;
}

bool SqliteAccountStore::HasPlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  player_.BindText(1, playerId);
  const int step = player_.Step();
  // Resetting does not alter the saved step, which still decides between an error, a match and no
  // match.
  player_.Reset();
  if (step != SQLITE_ROW && step != SQLITE_DONE) {
    throw AccountStoreError(std::string("reading an account failed: ") + sqlite3_errstr(step));
  }
  return step == SQLITE_ROW;
}

size_t SqliteAccountStore::Count() {
  std::lock_guard lock(mutex_);
  const int step = count_.Step();
  const size_t count = step == SQLITE_ROW ? static_cast<size_t>(count_.ColumnInt(0)) : 0;
  count_.Reset();
  // count(*) gives a row even for an empty table, so any other step result is a failure and not a
  // count of zero.
  if (step != SQLITE_ROW) throw AccountStoreError(std::string("counting the accounts failed: ") + sqlite3_errstr(step));
  return count;
}

std::string SqliteAccountStore::Describe() const { return "SQLite file " + file_.string(); }

}  // namespace lh
