/*
 * Searches both tables from the back, so entries declared after Inherit win; the returned pointers
 * hold only until the table grows.
 */
#include "engine/core/ClassInfo.h"

namespace lh {

const FieldEntry* ClassInfoBase::FindField(std::string_view name) const {
  for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

const MessageEntry* ClassInfoBase::FindMessage(std::string_view name) const {
  for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace lh
