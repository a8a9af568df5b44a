/*
 * Holds the signed preferences in memory and exchanges them with the shared database. On
 * construction Load compares the stored fingerprint with the secret's, then sorts the rows: those
 * that verify go to entries_, the others leave just their key in tampered_. Getters read entries_
 * alone, while setters change it and take the key off tampered_. AddChanges signs what changed and
 * puts it into a commit; MarkSaved must follow only when that commit succeeded, whether Save or
 * Preferences drives the two.
 */
#include "engine/prefs/ProtectedPrefStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace lh {

ProtectedPrefStore::ProtectedPrefStore(PrefDatabase& database, PrefSecret secret)
    : database_(database), secret_(std::move(secret)) {
  Load();
}

void ProtectedPrefStore::Load() {
  const PrefSecret::Tag fingerprint = secret_.Fingerprint();
  const auto stored = database_.ReadMeta(kFingerprintName);
  std::vector<StoredPref> rows = database_.Read(PrefTable::Protected);
  // With four iterators std::equal compares the lengths too, so a stored fingerprint of another
  // length is a mismatch and is not read past its end. A missing one counts as a mismatch as well.
  const bool sameSecret = stored && std::equal(stored->begin(), stored->end(), fingerprint.begin(),
                                               fingerprint.end());
  const std::string file = database_.File().string();

  if (!sameSecret) {
    if (rows.empty()) {
      fingerprintPending_ = true;  // first start: the fingerprint goes with the first save
      return;
    }
    const std::filesystem::path copy = database_.KeepCopy("otherkey");
    if (copy.empty()) {
      // Nothing is deleted and no fingerprint written, so the next start tries the copy again.
      Log::Warning("the protected preferences in " + file +
                   " were signed with another key and cannot be copied aside; they are not used");
      return;
    }
    Log::Warning("the protected preferences in " + file + " were signed with another key; a copy was kept as " +
                 copy.string() + " and they start empty");
    entries_.Clear();
    // Set before Save, because AddChanges puts the fingerprint into a commit only while this flag
    // is up.
    fingerprintPending_ = true;
    Save();
    return;
  }

  for (StoredPref& row : rows) {
    // A row without a value fails before Verify, which needs one. Key and value are moved out only
    // after the check has read them.
    if (row.value && secret_.Verify(row.key, *row.value, row.tag)) {
      entries_.Load(std::move(row.key), std::move(*row.value));
    } else {
      tampered_.push_back(std::move(row.key));
    }
  }
  if (!tampered_.empty()) {
    Log::Warning(std::to_string(tampered_.size()) + " protected preference(s) in " + file +
                 " failed their check and read as absent");
  }
}

// Kinds are not converted: std::get_if gives null for the other kind. If a key holds the text "5",
// GetInt(key, 7) returns 7 although HasKey is true. A tampered key is not in entries_, so it gives
// the default too.
int ProtectedPrefStore::GetInt(const std::string& key, int defaultValue) const {
  const PrefValue* value = entries_.Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

// Forget keeps tampered_ in step with the new value. If the key stayed listed, a RemoveTampered
// after the next save would delete the row just written.
void ProtectedPrefStore::SetInt(const std::string& key, int value) {
  Forget(key);
  entries_.Set(key, value);
}

std::string ProtectedPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const PrefValue* value = entries_.Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : defaultValue;
}

void ProtectedPrefStore::SetString(const std::string& key, const std::string& value) {
  Forget(key);
  entries_.Set(key, value);
}

bool ProtectedPrefStore::HasKey(const std::string& key) const { return entries_.Find(key) != nullptr; }

void ProtectedPrefStore::DeleteKey(const std::string& key) {
  Forget(key);
  entries_.Erase(key);
}

void ProtectedPrefStore::DeleteAll() {
  tampered_.clear();
  entries_.Clear();
}

void ProtectedPrefStore::Forget(const std::string& key) {
  // The bad row is replaced or deleted by the next save, so it no longer counts as tampered.
  std::erase(tampered_, key);
}

// Inside a batch, true means that the save is queued, not that it has reached the file. Outside
// one, a failed commit returns before MarkSaved, which is what leaves the changes pending.
bool ProtectedPrefStore::Save() {
  if (database_.Batching()) {
    if (entries_.HasChanges()) database_.DeferSave(PrefTable::Protected);  // written when the batch closes
    return true;
  }
  PrefCommit commit;
  AddChanges(commit);
  if (!database_.Commit(commit)) return false;
  MarkSaved();
  return true;
}

void ProtectedPrefStore::AddChanges(PrefCommit& commit) const {
  if (!entries_.HasChanges()) return;
  PrefTableWrite write{PrefTable::Protected, entries_.Cleared(), {}};
  for (const PrefChange& change : entries_.Changes()) {
    PrefWrite row{change.key, change.value, {}};
    // A change without a value is a deletion, the same form RemoveTampered uses; it has nothing to
    // sign, so its tag stays empty.
    if (change.value) {
      const PrefSecret::Tag tag = secret_.Sign(change.key, *change.value);
      row.tag.assign(tag.begin(), tag.end());
    }
    write.rows.push_back(std::move(row));
  }
  commit.tables.push_back(std::move(write));
  if (fingerprintPending_) {
    const PrefSecret::Tag fingerprint = secret_.Fingerprint();
    commit.meta.push_back({kFingerprintName, {fingerprint.begin(), fingerprint.end()}});
  }
}

void ProtectedPrefStore::MarkSaved() {
  entries_.MarkSaved();
  fingerprintPending_ = false;
}

void ProtectedPrefStore::SetTamperHandler(TamperHandler handler) {
  handler_ = std::move(handler);
  // An empty handler switches reporting off without marking the keys as reported, so they still
  // wait for the next real handler.
  if (!handler_) return;
  // A copy: the handler may remove the tampered keys while we go through them.
  const std::vector<std::string> found = tampered_;
  for (const std::string& key : found) {
    // The second member is true only when the key was not in the set yet, so a key told to one
    // handler is not told to its successor.
    if (reported_.insert(key).second) handler_(key);
  }
}

// Builds its own commit of deletions and does not ask Batching(), so it does not wait for an open
// batch. The list is emptied only after the commit succeeds, so a failed call can be repeated.
bool ProtectedPrefStore::RemoveTampered() {
  if (tampered_.empty()) return true;
  PrefCommit commit;
  PrefTableWrite write{PrefTable::Protected, false, {}};
  for (const std::string& key : tampered_) write.rows.push_back({key, nullptr, {}});
  commit.tables.push_back(std::move(write));
  if (!database_.Commit(commit)) return false;
  tampered_.clear();
  return true;
}

}  // namespace lh
