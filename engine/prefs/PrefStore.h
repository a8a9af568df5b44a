#pragma once
// The plain preferences: integers and texts by key, for switches, tutorial flags and time stamps.
//
// Values are read once from the database and then served from memory. Set and Delete change the
// memory copy only; Save() writes every change in one transaction, so a value that was set but
// not saved is gone after a restart, and a saved one survives any crash.
//
// A key holds either an int or a string: setting the other kind replaces it, and reading a key
// as the kind it does not hold gives the default.

#include <string>

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefEntries.h"

namespace lh {

class PrefStore {
 public:
  /// Reads the plain table of `database`, which must outlive the store. A stored row that is
  /// neither an int nor a text is logged and reads as absent.
  explicit PrefStore(PrefDatabase& database);
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Commits every change since the last save. False (and logged) when the file could not be
  /// written; the changes are then kept and go with the next save.
  bool Save();

 private:
  friend class Preferences;
  void AddChanges(PrefCommit& commit) const;
  void MarkSaved() { entries_.MarkSaved(); }

  PrefDatabase& database_;
  PrefEntries entries_;
};

}  // namespace lh
