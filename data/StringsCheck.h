#pragma once
// The checks of the player's texts (Strings/<code>.xml): every table read as the game reads it,
// every key of the English table in every other one, every key a template or scene shows found in
// the English table, every character of every text one that each font of Fonts/ can draw, and no
// translation wider than the label that shows it.

#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

class StringsCheck {
 public:
  /// The tables and the keys the templates and scenes name (the game runs it before it starts).
  static std::vector<DataError> Run(const Resources& resources);
  /// One problem per text and font that lacks a glyph, naming the table, line, key and character.
  static std::vector<DataError> Glyphs(const Resources& resources);
  /// One problem per keyed one-line label of fixed width (no wrap, no sizing) whose text in some
  /// language runs over the label's width where the English text does not run over it further:
  /// a translation to be worded shorter. Names the template, the label's line, the key and the language.
  static std::vector<DataError> Fit(const Resources& resources);
};

}  // namespace lh
