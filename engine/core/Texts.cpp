/*
 * Reads the string tables and answers text lookups from them. Load passes each file to Read, which
 * appends one finished table to tables_; CheckKeys then compares the tables and Use picks the
 * current one. Problems gather in problems_ instead of ending the load. Get tries the current
 * table, then the reference, and Format runs the result through FillIn.
 */
#include "engine/core/Texts.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/core/XmlDocument.h"

namespace lh {

void Texts::Load(const Resources& resources) {
  for (const std::string& name : resources.ListFolder("Strings", ".xml")) {
    const std::string path = "Strings/" + name;
    const std::string file = resources.FileOf(path, ".xml").string();
    try {
      if (const auto text = resources.ReadText(path)) Read(file, *text);
    } catch (const DataError& e) {
      // The table of this file is then absent, since Read appends it only as its last step; the
      // remaining files are still read.
      problems_.push_back(e);
    }
  }
  // Has to wait for the whole folder, as the reference may be read after the tables compared with
  // it.
  CheckKeys();
  // Without a reference table currentIndex_ stays at -1 after a first load, and Get gives back the
  // keys.
  Use(kReference);
}

void Texts::Read(const std::string& file, const std::string& text) {
  XmlDocument xml(file, text);
  const pugi::xml_node root = xml.Root();
  if (std::string_view(root.name()) != "Strings") xml.Fail(root, "", "root element must be <Strings>");
  Table table;
  table.file = file;
  table.line = xml.LineOf(root);
  table.code = root.attribute("language").value();
  table.name = root.attribute("name").value();
  if (table.code.empty()) xml.Fail(root, "language", "missing: the language code, such as \"de\"");
  if (Find(table.code)) xml.Fail(root, "language", "a second table for " + Echo(table.code));
  if (table.name.empty()) xml.Fail(root, "name", "missing: the language's own name, such as \"Deutsch\"");
  for (const pugi::xml_node& node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    const int line = xml.LineOf(node);
    if (std::string_view(node.name()) != "Text") {
      problems_.emplace_back(file, line, node.name(), "unknown element; a table holds <Text key=\"...\"> elements");
      continue;
    }
    const std::string key = node.attribute("key").value();
    if (key.empty()) {
      problems_.emplace_back(file, line, "key", "missing");
      continue;
    }
    const std::string value = node.child_value();
    // Stored all the same, so CheckKeys does not report the key as missing too, and Get returns
    // the blank.
    if (value.empty()) problems_.emplace_back(file, line, key, "the text is empty");
    // try_emplace leaves an existing entry alone: the first text wins, and `it` still knows its
    // line for the message.
    const auto [it, added] = table.entries.try_emplace(key, Entry{value, line});
    if (!added) {
      problems_.emplace_back(file, line, key, "key given twice (first at line " + std::to_string(it->second.line) + ")");
    }
  }
  tables_.push_back(std::move(table));
}

void Texts::CheckKeys() {
  const Table* reference = Find(kReference);
  if (!reference) {
    if (!tables_.empty()) problems_.emplace_back(tables_.front().file, 0, "", "there is no English table (Strings/en.xml)");
    return;
  }
  for (const Table& table : tables_) {
    if (&table == reference) continue;
    // With reference keys a and b against a and c, this loop reports b at the table's root line,
    // as b has no line there; the next reports c at its own.
    for (const auto& [key, entry] : reference->entries) {
      if (table.entries.contains(key)) continue;
      problems_.emplace_back(table.file, table.line, key,
                             "missing from this table (" + reference->file + " has it at line " +
                                 std::to_string(entry.line) + ")");
    }
    for (const auto& [key, entry] : table.entries) {
      if (!reference->entries.contains(key)) {
        problems_.emplace_back(table.file, entry.line, key, "not a key of the English table " + reference->file);
      }
    }
  }
}

const Texts::Table* Texts::Find(std::string_view code) const {
  const auto it = std::find_if(tables_.begin(), tables_.end(), [&](const Table& t) { return t.code == code; });
  return it == tables_.end() ? nullptr : &*it;
}

bool Texts::Use(std::string_view code) {
  const Table* table = Find(code);
  if (!table) return false;
  // Kept as an index, because a pointer into tables_ would dangle once a later Read makes it grow.
  const int index = static_cast<int>(table - tables_.data());
  if (index != currentIndex_) {
    currentIndex_ = index;
    current_ = table->code;
    ++generation_;
  }
  return true;
}

std::string Texts::Get(std::string_view key) const {
  const Table* current = currentIndex_ >= 0 ? &tables_[static_cast<size_t>(currentIndex_)] : nullptr;
  for (const Table* table : {current, Find(kReference)}) {
    if (!table) continue;
    if (const auto it = table->entries.find(key); it != table->entries.end()) return it->second.text;
  }
  return std::string(key);
}

std::string Texts::Get(std::string_view key, std::string_view fallback) const {
  const Table* reference = Find(kReference);
  // The reference alone decides whether a key is known; the text itself may still come from the
  // current table.
  if (!reference || !reference->entries.contains(key)) return std::string(fallback);
  return Get(key);
}

std::string Texts::Format(std::string_view key, std::initializer_list<std::string_view> values) const {
  return FillIn(Get(key), values);
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // "Level {0}" with "7" matches at i = 6, adds "7" and skips to the closing brace. Only one
    // digit is read, so "{10}" stays, as does "{1}" when a single value is given. Inserted values
    // are not scanned again.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
      if (index < values.size()) {
        out += *(values.begin() + index);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace lh
