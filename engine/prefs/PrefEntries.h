#pragma once
// The in-memory copy of one preferences table and what changed since the last save.
// Stores read and write here; a save turns the changes into one database transaction.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace lh {

/// One pending row change, pointing into the cache: `value` null means the row is deleted.
struct PrefChange {
  std::string_view key;
  const PrefValue* value = nullptr;
};

class PrefEntries {
 public:
  /// Null when the key is absent.
  const PrefValue* Find(const std::string& key) const;

  /// Takes a value read from storage; it is not a change.
  void Load(std::string key, PrefValue value);

  /// Writing the value a key already holds is not a change.
  void Set(const std::string& key, PrefValue value);
  /// Always a change, so a stored row the cache does not hold (unreadable, tampered) goes too.
  void Erase(const std::string& key);
  void Clear();

  bool HasChanges() const { return cleared_ || changed_ > 0; }
  /// True when every stored row goes before the changes are written.
  bool Cleared() const { return cleared_; }
  /// The changed keys in key order, pointing into this cache; valid until the next write.
  std::vector<PrefChange> Changes() const;
  /// Called once the changes are committed.
  void MarkSaved();

 private:
  /// A key's value, or none for a key deleted since the last save (kept until then, so that the
  /// save deletes its row), and whether the save must write it. One map, so a write looks the key
  /// up once.
  struct Entry {
    std::optional<PrefValue> value;
    bool changed = false;
  };
  std::map<std::string, Entry, std::less<>> values_;
  std::size_t changed_ = 0;  ///< entries with `changed` set
  bool cleared_ = false;
};

}  // namespace lh
