#pragma once
// The player's text of a key in the language in use, for the game's code:
//   label->SetText(Tr("pause.title"));  label->SetText(Tr("level.title", {number}));

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace lh {

inline std::string Tr(std::string_view key) { return World::Current().GetTexts().Get(key); }

/// The text of `key` with "{0}", "{1}" ... filled in.
inline std::string Tr(std::string_view key, std::initializer_list<std::string_view> values) {
  return World::Current().GetTexts().Format(key, values);
}

/// The text of `key`, or `fallback` when the tables do not know the key.
inline std::string TrOr(std::string_view key, std::string_view fallback) {
  return World::Current().GetTexts().Get(key, fallback);
}

}  // namespace lh
