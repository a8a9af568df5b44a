/*
 * Keeps each class table under two keys, its name and its C++ type; the name map owns the table
 * and the type map only points to it.
 */
#include "engine/core/ComponentRegistry.h"

#include <cassert>

namespace lh {

const ClassInfoBase* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfoBase* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::Insert(std::unique_ptr<ClassInfoBase> info) {
  assert(!byName_.contains(info->Name()) && "component class registered twice");
  // Taken before the move below empties `info`.
  byType_[info->Type()] = info.get();
  byName_[info->Name()] = std::move(info);
}

}  // namespace lh
