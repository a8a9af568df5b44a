/*
 * Keeps one table's values in an ordered map, with a changed mark on each entry and a running
 * count of the marks, so that Changes() can list the pending rows and MarkSaved() can settle them
 * after the commit.
 */
#include "engine/prefs/PrefEntries.h"

#include <utility>

namespace lh {

const PrefValue* PrefEntries::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->second.value ? nullptr : &*it->second.value;
}

void PrefEntries::Load(std::string key, PrefValue value) {
  values_.insert_or_assign(std::move(key), Entry{std::move(value), false});
}

void PrefEntries::Set(const std::string& key, PrefValue value) {
  auto [it, added] = values_.try_emplace(key);
  Entry& entry = it->second;
  // A key deleted since the last save has an entry without a value, so setting it again counts as
  // a change.
  if (!added && entry.value && *entry.value == value) return;
  entry.value = std::move(value);
  if (!entry.changed) ++changed_;
  entry.changed = true;
}

void PrefEntries::Erase(const std::string& key) {
  Entry& entry = values_[key];
  entry.value.reset();
  if (!entry.changed) ++changed_;
  entry.changed = true;
}

void PrefEntries::Clear() {
  values_.clear();
  // Pending sets and deletions go too, since cleared_ already has the save empty the table.
  changed_ = 0;
  cleared_ = true;
}

std::vector<PrefChange> PrefEntries::Changes() const {
  std::vector<PrefChange> changes;
  changes.reserve(changed_);
  for (const auto& [key, entry] : values_) {
    if (entry.changed) changes.push_back({key, entry.value ? &*entry.value : nullptr});
  }
  return changes;
}

void PrefEntries::MarkSaved() {
  if (changed_ > 0) {
    for (auto it = values_.begin(); it != values_.end();) {
      it->second.changed = false;
      it = it->second.value ? std::next(it) : values_.erase(it);
    }
  }
  changed_ = 0;
  cleared_ = false;
}

}  // namespace lh
