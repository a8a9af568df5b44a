/*
 * Keeps two tables of preferences and a table of named facts in one SQLite file, and goes on in
 * memory when that file cannot be used. The constructor tries the file, then a fresh file in place
 * of a damaged one, then a copy in memory, then an empty database in memory; persistent_ is true
 * only for the first two. Open checks the content and prepares the statements that Read, Commit
 * and ReadMeta use. Commit puts its changes in one transaction. SQLITE_OPEN_NOMUTEX means that two
 * threads must not use the connection at once.
 */
#include "engine/prefs/PrefDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrivateFiles.h"
#include "engine/prefs/SetAside.h"

namespace lh {
namespace {

// Both tables have the same shape; `tag` stays null in the plain one.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS plain("
    "  key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, tag BLOB"
    ") WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS protected("
    "  key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, tag BLOB"
    ") WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID;";

constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm"};

/// `file` as an SQLite file URI: the characters that end or escape a path there are written as %XX.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char ch : std::filesystem::absolute(file).string()) {
    // Left as it is, '?' would start the URI's parameters too early and '#' would start a
    // fragment. '#' is 0x23, so it becomes "%23".
    if (ch == '%' || ch == '?' || ch == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(ch) >> 4];
      uri += kHex[static_cast<unsigned char>(ch) & 0x0F];
    } else {
      uri += ch;
    }
  }
  return uri;
}

// The low byte is the primary code, and extended codes add their detail above it.
// SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Expects the columns of the select in Prepare: 1 is kind, 2 is value. The stored type has to
// agree with kind, and a number has to fit an int, so 3000000000 is refused instead of being cut
// down by the cast.
std::optional<PrefValue> DecodeValue(const SqliteStatement& row) {
  if (row.ColumnType(1) != SQLITE_INTEGER) return std::nullopt;
  const std::int64_t kind = row.ColumnInt(1);
  if (kind == static_cast<int>(PrefKind::Int) && row.ColumnType(2) == SQLITE_INTEGER) {
    const std::int64_t number = row.ColumnInt(2);
    if (number < INT_MIN || number > INT_MAX) return std::nullopt;
    return PrefValue(static_cast<int>(number));
  }
  if (kind == static_cast<int>(PrefKind::String) && row.ColumnType(2) == SQLITE_TEXT) {
    return PrefValue(std::string(row.ColumnText(2)));
  }
  return std::nullopt;
}

}  // namespace

void PrefDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

PrefDatabase::PrefDatabase(const std::filesystem::path& folder) : file_(folder / kFileName) {
  MakePrivateFolder(folder);
  // The journal files get the mode of the database file, so the database file is made private
  // before the database engine first opens it.
  PrepareSecretFile(file_);
  for (std::string_view suffix : kCompanionSuffixes) MakePrivateFile(file_.string() + std::string(suffix));

  OpenResult result = Open(file_.string());
  // Only damage leads to a second attempt on the file. Any other failure, such as a missing right
  // to write, leaves the file where it is and goes on to the copy in memory.
  if (result == OpenResult::Damaged) {
    Close();
    SetDamagedFileAside();
    result = Open(file_.string());
  }
  if (result != OpenResult::Opened) {
    Close();
    if (OpenCopyInMemory()) {
      Warn("cannot write to the preferences file " + file_.string() +
           ": the stored preferences are read, but this run's changes cannot be saved");
      return;
    }
    Warn("cannot open the preferences file " + file_.string() +
         "; preferences are kept in memory for this run only and cannot be saved");
    Close();
    OpenInMemory();
    return;
  }
  persistent_ = true;
}

PrefDatabase::~PrefDatabase() { Close(); }

PrefDatabase::OpenResult PrefDatabase::Open(const std::string& location, sqlite3* copyFrom) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(location.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) return IsDamage(opened) ? OpenResult::Damaged : OpenResult::Unusable;
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  if (copyFrom) {
    sqlite3_backup* backup = sqlite3_backup_init(db_.get(), "main", copyFrom, "main");
    if (!backup) return OpenResult::Unusable;
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) return IsDamage(stepped) ? OpenResult::Damaged : OpenResult::Unusable;
  }

  // journal_mode is the first statement that reads the file header, so a file that is not a
  // database shows here.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"};
  // In WAL mode, FULL syncs the log at each commit, so a finished commit should survive a power
  // loss. An in-memory database keeps its own journal mode and still reports success, so the same
  // setup serves both.
  for (const char* sql : setup) {
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return IsDamage(result) ? OpenResult::Damaged : OpenResult::Unusable;
  }

  SqliteStatement check(db_.get(), "PRAGMA quick_check");
  if (!check.Prepared()) {
    return IsDamage(check.PrepareResult()) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  const int checked = check.Step();
  if (checked != SQLITE_ROW) return IsDamage(checked) ? OpenResult::Damaged : OpenResult::Unusable;
  if (check.ColumnText(0) != "ok") return OpenResult::Damaged;
  // Finalized here so that its read does not stay open while the tables are made.
  check = SqliteStatement();

  const int made = sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr);
  if (made != SQLITE_OK) return IsDamage(made) ? OpenResult::Damaged : OpenResult::Unusable;
  return Prepare();
}

// Preparing doubles as a check of the table layout: CREATE TABLE IF NOT EXISTS leaves an existing
// table of that name alone, and a statement naming a column it lacks fails to compile with
// SQLITE_ERROR.
PrefDatabase::OpenResult PrefDatabase::Prepare() {
  auto prepare = [this](TableStatements& statements, const std::string& table) {
    statements.select = SqliteStatement(db_.get(), "SELECT key, kind, value, tag FROM " + table);
    statements.upsert = SqliteStatement(
        db_.get(), "INSERT OR REPLACE INTO " + table + "(key, kind, value, tag) VALUES(?1, ?2, ?3, ?4)");
    statements.erase = SqliteStatement(db_.get(), "DELETE FROM " + table + " WHERE key = ?1");
    statements.clear = SqliteStatement(db_.get(), "DELETE FROM " + table);
  };
  prepare(plain_, "plain");
  prepare(protected_, "protected");
  readMeta_ = SqliteStatement(db_.get(), "SELECT value FROM meta WHERE name = ?1");
  writeMeta_ = SqliteStatement(db_.get(), "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)");

  const SqliteStatement* all[] = {&plain_.select,     &plain_.upsert,     &plain_.erase,
                                  &plain_.clear,      &protected_.select, &protected_.upsert,
                                  &protected_.erase,  &protected_.clear,  &readMeta_,
                                  &writeMeta_};
  for (const SqliteStatement* statement : all) {
    if (statement->Prepared()) continue;
    // The tables exist but do not have our columns: a file we cannot read as ours.
    const int primary = statement->PrepareResult() & 0xff;
    return primary == SQLITE_ERROR || IsDamage(primary) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  return OpenResult::Opened;
}

// The statements go first: sqlite3_close refuses with SQLITE_BUSY while a prepared statement is
// left, and the connection would then stay open.
void PrefDatabase::Close() {
  plain_ = TableStatements();
  protected_ = TableStatements();
  readMeta_ = SqliteStatement();
  writeMeta_ = SqliteStatement();
  db_.reset();
}

void PrefDatabase::OpenInMemory() {
  persistent_ = false;
  const OpenResult result = Open(":memory:");
  assert(result == OpenResult::Opened && "an in-memory SQLite database always opens");
  (void)result;
}

bool PrefDatabase::OpenCopyInMemory() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file_, error)) return false;
  // Read-only first, which sees the journal when its files are there; then as an unchanging file,
  // which needs no journal files at all (a read-only folder where none are left).
  for (const char* parameters : {"?mode=ro", "?immutable=1"}) {
    sqlite3* source = nullptr;
    const std::string location = FileUri(file_) + parameters;
    const int opened =
        sqlite3_open_v2(location.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const OpenResult result = opened == SQLITE_OK ? Open(":memory:", source) : OpenResult::Unusable;
    sqlite3_close(source);
    if (result == OpenResult::Opened) {
      persistent_ = false;
      return true;
    }
    Close();
  }
  return false;
}

void PrefDatabase::SetDamagedFileAside() {
  const std::filesystem::path aside = SetAsideDatabase(file_, "damaged");
  if (aside.empty()) {
    Warn("the preferences file " + file_.string() + " is damaged and cannot be set aside");
    return;
  }
  Warn("the preferences file " + file_.string() + " is damaged; it was set aside as " +
       aside.string() + " and the preferences start empty");
}

bool PrefDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefDatabase::TableStatements& PrefDatabase::StatementsOf(PrefTable table) {
  return table == PrefTable::Plain ? plain_ : protected_;
}

// A row whose value cannot be decoded is still returned, with an empty value, so the caller learns
// that its key exists. When reading stops early, the rows read so far are returned after a
// warning.
std::vector<StoredPref> PrefDatabase::Read(PrefTable table) {
  SqliteStatement& select = StatementsOf(table).select;
  std::vector<StoredPref> rows;
  int result;
  while ((result = select.Step()) == SQLITE_ROW) {
    StoredPref row;
    row.key = std::string(select.ColumnText(0));
    row.value = DecodeValue(select);
    if (select.ColumnType(3) == SQLITE_BLOB) {
      const auto tag = select.ColumnBlob(3);
      row.tag.assign(tag.begin(), tag.end());
    }
    rows.push_back(std::move(row));
  }
  select.Reset();
  if (result != SQLITE_DONE) Warn("cannot read all preferences from " + file_.string());
  return rows;
}

// Must run inside the transaction of Commit: a false return can leave some rows written, and the
// rollback there takes them back. The clear comes first, or it would delete the new rows too. A
// null value pointer means erase.
bool PrefDatabase::WriteTable(const PrefTableWrite& write) {
  TableStatements& statements = StatementsOf(write.table);
  if (write.clearFirst && statements.clear.Run() != SQLITE_DONE) return false;
  for (const PrefWrite& row : write.rows) {
    if (!row.value) {
      statements.erase.BindText(1, row.key);
      if (statements.erase.Run() != SQLITE_DONE) return false;
      continue;
    }
    SqliteStatement& upsert = statements.upsert;
    upsert.BindText(1, row.key);
    upsert.BindInt(2, static_cast<int>(KindOf(*row.value)));
    // The value column has no declared type, so SQLite stores what is bound without converting it.
    // The string "42" stays TEXT, and DecodeValue's check of type against kind holds when it is
    // read back.
    if (const int* number = std::get_if<int>(row.value)) {
      upsert.BindInt(3, *number);
    } else {
      upsert.BindText(3, std::get<std::string>(*row.value));
    }
    if (row.tag.empty()) {
      upsert.BindNull(4);
    } else {
      upsert.BindBlob(4, row.tag);
    }
    if (upsert.Run() != SQLITE_DONE) return false;
  }
  return true;
}

bool PrefDatabase::Commit(const PrefCommit& commit) {
  bool anything = !commit.meta.empty();
  for (const PrefTableWrite& write : commit.tables) {
    anything = anything || write.clearFirst || !write.rows.empty();
  }
  // An empty commit succeeds without taking the write lock.
  if (!anything) return true;

  // IMMEDIATE takes the write lock at the start, so a rival writer shows here, after the busy
  // timeout, and not half-way through the writes.
  if (!Exec("BEGIN IMMEDIATE")) {
    Warn("cannot save the preferences to " + file_.string() + "; the changes are kept for the next save");
    return false;
  }
  bool written = true;
  for (const PrefTableWrite& write : commit.tables) written = written && WriteTable(write);
  for (const PrefMetaWrite& fact : commit.meta) {
    if (!written) break;
    writeMeta_.BindText(1, fact.name);
    writeMeta_.BindBlob(2, fact.value);
    written = writeMeta_.Run() == SQLITE_DONE;
  }
  if (written && Exec("COMMIT")) return true;
  // The warning precedes the rollback because Warn adds the connection's latest error, which a
  // successful ROLLBACK would replace.
  Warn("cannot save the preferences to " + file_.string() + "; the changes are kept for the next save");
  // SQLite rolls back by itself after some errors, such as a full disk, and autocommit is then on
  // again. A transaction that is still open has to be ended here, or the next BEGIN would fail.
  if (!sqlite3_get_autocommit(db_.get())) Exec("ROLLBACK");
  return false;
}

// A missing name and a value that is not a blob both give nullopt.
std::optional<std::vector<unsigned char>> PrefDatabase::ReadMeta(std::string_view name) {
  readMeta_.BindText(1, name);
  std::optional<std::vector<unsigned char>> value;
  if (readMeta_.Step() == SQLITE_ROW && readMeta_.ColumnType(0) == SQLITE_BLOB) {
    const auto bytes = readMeta_.ColumnBlob(0);
    value.emplace(bytes.begin(), bytes.end());
  }
  readMeta_.Reset();
  return value;
}

// VACUUM INTO writes a fresh database from the committed content, including what is still in the
// -wal file, which a plain copy of the main file would miss. It cannot run inside a transaction.
// An empty path tells the caller that there is no copy to rely on, as for a database in memory.
std::filesystem::path PrefDatabase::KeepCopy(std::string_view reason) {
  if (!persistent_) return {};
  const std::filesystem::path copy = AsideName(file_, reason);
  SqliteStatement vacuum(db_.get(), "VACUUM INTO ?1");
  if (!vacuum.Prepared()) return {};
  vacuum.BindText(1, copy.string());
  if (vacuum.Run() != SQLITE_DONE) return {};
  MakePrivateFile(copy);
  return copy;
}

void PrefDatabase::Warn(std::string_view what) {
  std::string message(what);
  // SQLite's detail is added only while a connection is open and its latest call failed.
  if (db_) {
    const char* detail = sqlite3_errmsg(db_.get());
    if (detail && sqlite3_errcode(db_.get()) != SQLITE_OK) message += std::string(" (") + detail + ")";
  }
  Log::Warning(message);
}

}  // namespace lh
