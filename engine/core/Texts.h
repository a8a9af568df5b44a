#pragma once
// The texts a player reads, in every language the game ships: one table per language in
// Strings/<code>.xml, English ("en") the reference every other table must match key for key.
//
//   <Strings language="de" name="Deutsch">
//     <Text key="pause.title">Pause</Text>
//     <Text key="level.title">Level {0}</Text>
//   </Strings>
//
// "{0}", "{1}" ... stand for the values the game fills in. Reading never stops at the first
// problem: every malformed file, doubled key and key missing from a table is kept in Problems(),
// so the game can refuse to start on a broken table and --check-data can list them all.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

class Texts {
 public:
  /// The reference language: its table defines the keys, and a text missing elsewhere falls back to it.
  static constexpr std::string_view kReference = "en";

  struct Entry {
    std::string text;
    int line = 0;
  };
  struct Table {
    std::string code;  ///< "de"
    std::string name;  ///< the language's own name, "Deutsch"
    std::string file;
    int line = 0;  ///< of the root element
    std::map<std::string, Entry, std::less<>> entries;
  };

  /// Reads every table of Strings/ and starts in the reference language.
  void Load(const Resources& resources);
  /// Reads one table's text, named `file` in messages (Load uses it; tests give their own tables).
  void Read(const std::string& file, const std::string& text);
  /// Compares every table with the reference: a key one lacks or one the reference does not know.
  void CheckKeys();

  const std::vector<DataError>& Problems() const { return problems_; }
  const std::vector<Table>& Tables() const { return tables_; }
  const Table* Find(std::string_view code) const;

  /// Switches to the language `code` when a table for it was read; false (and unchanged) otherwise.
  bool Use(std::string_view code);
  const std::string& Current() const { return current_; }
  /// Rises by one at every switch, so a text shown before it knows to read itself again.
  int Generation() const { return generation_; }

  /// The text of `key` in the current language, the reference's when the table lacks it, the key
  /// itself when no table has it (so a missing text shows up on screen, not as a blank).
  std::string Get(std::string_view key) const;
  /// The text of `key`, or `fallback` when no table has the key (a name of a data record the
  /// tables do not know yet).
  std::string Get(std::string_view key, std::string_view fallback) const;
  /// Get with "{0}", "{1}" ... replaced by `values` in order.
  std::string Format(std::string_view key, std::initializer_list<std::string_view> values) const;

 private:
  std::vector<Table> tables_;
  std::vector<DataError> problems_;
  std::string current_{kReference};
  int currentIndex_ = -1;
  int generation_ = 0;
};

/// Replaces "{0}", "{1}" ... in `pattern` by `values` in order; other braces stay.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace lh
