#pragma once
// The protected preferences: the same keys and kinds as the plain store, for the values that
// matter to the economy (currencies, counters, levels, upgrades, quest progress, unlocks).
//
// Every stored value carries an HMAC-SHA256 tag over its key, kind and value under the
// per-install secret. When the store opens it checks every row: a row whose tag does not verify
// (edited, copied from another key, or not a valid value) reads as absent and is reported once to
// the tamper handler. Writing or deleting such a key replaces the bad row; RemoveTampered()
// deletes the bad rows that are left, so the next start is clean.
//
// Rows signed with a different secret (the key file was lost, or the override changed) are not
// tampering: a copy of the database is kept beside it, and the protected entries start empty.
//
// Keys and values of this store are never logged.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefEntries.h"
#include "engine/prefs/PrefSecret.h"

namespace lh {

class ProtectedPrefStore {
 public:
  using TamperHandler = std::function<void(const std::string& key)>;

  /// Name of the fact that records which secret signed the stored rows.
  static constexpr std::string_view kFingerprintName = "secretFingerprint";

  /// Reads and checks the protected table of `database`, which must outlive the store.
  ProtectedPrefStore(PrefDatabase& database, PrefSecret secret);
  ProtectedPrefStore(const ProtectedPrefStore&) = delete;
  ProtectedPrefStore& operator=(const ProtectedPrefStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Signs and commits every change since the last save. False (and logged) when the file could
  /// not be written; the changes are then kept and go with the next save.
  bool Save();

  /// Starts the tamper detector: `handler` is called at once for every tampered key found so far,
  /// and each key is reported once only, whichever handler is installed.
  void SetTamperHandler(TamperHandler handler);
  /// Keys whose stored row failed its check and has not been replaced or deleted since.
  const std::vector<std::string>& TamperedKeys() const { return tampered_; }
  /// Deletes the rows of the tampered keys at once, in their own transaction (other pending
  /// changes wait for the next save). False when the file could not be written.
  bool RemoveTampered();

 private:
  friend class Preferences;
  void Load();
  void Forget(const std::string& key);
  void AddChanges(PrefCommit& commit) const;
  void MarkSaved();

  PrefDatabase& database_;
  PrefSecret secret_;
  PrefEntries entries_;
  bool fingerprintPending_ = false;  ///< the next save records which secret signs the rows
  std::vector<std::string> tampered_;
  std::set<std::string> reported_;
  TamperHandler handler_;
};

}  // namespace lh
