/*
 * Serves the plain preferences from a cache that the constructor fills from the database. Getters
 * read the cache, and setters only mark changes in it. Save() gathers those changes into one
 * commit and drops the marks only after it succeeds.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/core/DataError.h"
#include "engine/core/Log.h"

namespace lh {

PrefStore::PrefStore(PrefDatabase& database) : database_(database) {
  for (StoredPref& row : database_.Read(PrefTable::Plain)) {
    if (!row.value) {
      Log::Warning(DataError(database_.File().string(), 0, row.key,
                             "stored preference is neither an integer nor a text; ignored")
                       .what());
      continue;
    }
    entries_.Load(std::move(row.key), std::move(*row.value));
  }
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
  const PrefValue* value = entries_.Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) { entries_.Set(key, value); }

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const PrefValue* value = entries_.Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : defaultValue;
}

void PrefStore::SetString(const std::string& key, const std::string& value) { entries_.Set(key, value); }

bool PrefStore::HasKey(const std::string& key) const { return entries_.Find(key) != nullptr; }

void PrefStore::DeleteKey(const std::string& key) { entries_.Erase(key); }

void PrefStore::DeleteAll() { entries_.Clear(); }

bool PrefStore::Save() {
  if (!entries_.HasChanges()) return true;
  if (database_.Batching()) {
    // True here means put off, not written: the changes stay marked in the cache.
    database_.DeferSave(PrefTable::Plain);  // written when the batch closes
    return true;
  }
  PrefCommit commit;
  AddChanges(commit);
  if (!database_.Commit(commit)) return false;
  MarkSaved();
  return true;
}

void PrefStore::AddChanges(PrefCommit& commit) const {
  if (!entries_.HasChanges()) return;
  // After DeleteAll() this is added even with no rows, since the cleared flag alone empties the
  // table.
  PrefTableWrite write{PrefTable::Plain, entries_.Cleared(), {}};
  // The rows point to keys and values inside entries_, so the commit must be written before the
  // store is changed again.
  for (const PrefChange& change : entries_.Changes()) write.rows.push_back({change.key, change.value, {}});
  commit.tables.push_back(std::move(write));
}

}  // namespace lh
