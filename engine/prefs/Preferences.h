#pragma once
// The game's preferences: one database file in the data folder with its plain and protected
// stores. The protected store is signed with the install's secret from the same folder (or the
// LANEHOLD_PREFS_KEY override). Opening never fails; see PrefDatabase and PrefSecret for how damaged
// or missing files are handled.

#include <filesystem>

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/ProtectedPrefStore.h"

namespace lh {

class Preferences {
 public:
  /// `folder` is `--data-dir` or DefaultDataFolder(); it is made when missing.
  explicit Preferences(std::filesystem::path folder);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  PrefStore& Plain() { return plain_; }
  ProtectedPrefStore& Protected() { return protected_; }
  const std::filesystem::path& Folder() const { return folder_; }
  /// False when nothing written here survives the run (no file could be opened).
  bool Persistent() const { return database_.Persistent(); }

  /// Commits the changes of both stores in one transaction. False (and logged) when the file could
  /// not be written; the changes are kept for the next save.
  bool Save();

  /// While one lives, the stores' saves wait; when the outermost one ends, everything they would
  /// have saved is committed in one transaction. The saves of one event (a battle's result: stars,
  /// gems, the level reached, counters) then reach the disk together or not at all, with one wait
  /// for the disk instead of one each.
  class SaveBatch {
   public:
    explicit SaveBatch(Preferences& prefs) : prefs_(prefs) { ++prefs_.database_.batches_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    Preferences& prefs_;
  };

 private:
  std::filesystem::path folder_;
  PrefDatabase database_;
  PrefStore plain_;
  ProtectedPrefStore protected_;
};

}  // namespace lh
