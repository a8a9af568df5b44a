#pragma once
// One stored preference: a key holds either a 32-bit integer or a text, never both.

#include <string>
#include <variant>

namespace lh {

using PrefValue = std::variant<int, std::string>;

/// The kind number kept beside each stored value (and covered by a protected value's tag).
enum class PrefKind : int { Int = 0, String = 1 };

inline PrefKind KindOf(const PrefValue& value) {
  return std::holds_alternative<int>(value) ? PrefKind::Int : PrefKind::String;
}

}  // namespace lh
