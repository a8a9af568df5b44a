#include "engine/prefs/PrefEntries.h"

#include <utility>

namespace lh {

const PrefValue* PrefEntries::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PrefEntries::Load(std::string key, PrefValue value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

void PrefEntries::Set(const std::string& key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(key, std::move(value));
  dirty_.insert(key);
}

void PrefEntries::Erase(const std::string& key) {
  values_.erase(key);
  dirty_.insert(key);
}

void PrefEntries::Clear() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

std::vector<PrefChange> PrefEntries::Changes() const {
  std::vector<PrefChange> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) changes.push_back({key, Find(key)});
  return changes;
}

void PrefEntries::MarkSaved() {
  dirty_.clear();
  cleared_ = false;
}

}  // namespace lh
