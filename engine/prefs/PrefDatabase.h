#pragma once
// The one SQLite file that holds the preferences: a table of plain entries, a table of protected
// entries (each with its tag) and a small table of facts about the file itself.
//
// Durability: WAL journal with synchronous=FULL, so every commit is on disk before Commit()
// returns, and a crash or power cut at any moment leaves the last committed state readable.
//
// Opening never fails: a damaged file (and its journal) is logged and set aside, and a fresh one
// is made. When the file can be read but not written (a read-only or full folder) its content is
// copied into memory: the player's progress shows, and this run's changes are not saved. When no
// file can be opened at all the preferences start empty in memory for this run.
//
// The file and its journal are readable by the player only (0600), in a folder made 0700.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqliteStatement.h"

struct sqlite3;

namespace lh {

enum class PrefTable { Plain, Protected };

/// A row as read back. `value` is empty when the row does not hold a valid int or text.
struct StoredPref {
  std::string key;
  std::optional<PrefValue> value;
  std::vector<unsigned char> tag;  ///< empty when the row has none
};

/// A row to write. A null `value` deletes the key; an empty `tag` is stored as none.
struct PrefWrite {
  std::string_view key;
  const PrefValue* value = nullptr;
  std::vector<unsigned char> tag;
};

/// The changes of one table within a commit.
struct PrefTableWrite {
  PrefTable table = PrefTable::Plain;
  bool clearFirst = false;  ///< every row of the table goes before `rows` are written
  std::vector<PrefWrite> rows;
};

/// A fact about the file, written with the entries it belongs to.
struct PrefMetaWrite {
  std::string_view name;
  std::vector<unsigned char> value;
};

/// Everything one save writes, in one transaction.
struct PrefCommit {
  std::vector<PrefTableWrite> tables;
  std::vector<PrefMetaWrite> meta;
};

class PrefDatabase {
 public:
  static constexpr std::string_view kFileName = "prefs.db";
  /// How long a commit waits for another process holding the file, in milliseconds.
  static constexpr int kBusyTimeoutMs = 500;

  /// Opens or makes `folder`/prefs.db, making the folder (0700) when needed.
  explicit PrefDatabase(const std::filesystem::path& folder);
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  /// The database file, also when it could not be opened and the data lives in memory.
  const std::filesystem::path& File() const { return file_; }
  /// False when nothing written here survives the run.
  bool Persistent() const { return persistent_; }

  std::vector<StoredPref> Read(PrefTable table);

  /// Writes everything in one transaction. False (and logged) when it could not commit; then
  /// nothing of it is written.
  bool Commit(const PrefCommit& commit);

  std::optional<std::vector<unsigned char>> ReadMeta(std::string_view name);

  /// Whether a save batch is open (Preferences::SaveBatch): a store's save then waits for it.
  bool Batching() const { return batches_ > 0; }
  /// The store of `table` had changes to save while batching: the batch saves them when it closes.
  void DeferSave(PrefTable table) { (table == PrefTable::Plain ? deferredPlain_ : deferredProtected_) = true; }

  /// Writes a complete copy of the database beside its file ("<file>.<reason>-<stamp>") and
  /// returns its path; empty when no copy could be made.
  std::filesystem::path KeepCopy(std::string_view reason);

 private:
  enum class OpenResult { Opened, Damaged, Unusable };
  struct TableStatements {
    SqliteStatement select;
    SqliteStatement upsert;
    SqliteStatement erase;
    SqliteStatement clear;
  };

  /// Opens `location`; with `copyFrom`, every page of that database is copied in first.
  OpenResult Open(const std::string& location, sqlite3* copyFrom = nullptr);
  /// The file read into a database in memory, for a folder that cannot be written to.
  bool OpenCopyInMemory();
  OpenResult Prepare();
  void Close();
  void OpenInMemory();
  void SetDamagedFileAside();
  bool Exec(const char* sql);
  TableStatements& StatementsOf(PrefTable table);
  bool WriteTable(const PrefTableWrite& write);
  void Warn(std::string_view what);

  friend class Preferences;  // opens and closes the save batches

  std::filesystem::path file_;
  bool persistent_ = false;
  int batches_ = 0;
  bool deferredPlain_ = false;
  bool deferredProtected_ = false;
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
  // Declared after the connection so they are finalized before it closes.
  TableStatements plain_;
  TableStatements protected_;
  SqliteStatement readMeta_;
  SqliteStatement writeMeta_;
};

}  // namespace lh
