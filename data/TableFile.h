#pragma once
// One table file of the resource store, read and checked. A collection type names its file and
// root and checks its own content:
//
//   struct EnemyDataCollection {
//     static constexpr std::string_view kResourcePath = "Data/Characters/EnemyData";
//     static constexpr std::string_view kRoot = "EnemyDataCollection";
//     static void Describe(XmlSchema<EnemyDataCollection>& s);
//     static void Check(const EnemyDataCollection& table, const XmlLines& lines, const std::string& file,
//                       std::vector<DataError>& problems);
//   };

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/XmlTable.h"
#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lh {

template <class T>
concept XmlCollection = XmlRecord<T> && requires(const T& t, const XmlLines& l, const std::string& f,
                                                 std::vector<DataError>& p) {
  { T::kResourcePath } -> std::convertible_to<std::string_view>;
  { T::kRoot } -> std::convertible_to<std::string_view>;
  T::Check(t, l, f, p);
};

template <XmlCollection T>
struct TableFile {
  std::string file;  ///< the file it was read from, for messages
  /// Null when the file is missing or is not XML at all. Held on the heap: the lines point into it.
  std::unique_ptr<T> table;
  XmlLines lines;
  /// The file matched the schema, so every value in `table` is the one the file gives (the table's
  /// own content checks may still have found problems).
  bool wellFormed = false;
};

/// Reads and checks the text of a table; every problem goes to `problems`.
template <XmlCollection T>
TableFile<T> ReadTableText(std::string file, const std::string& text, std::vector<DataError>& problems) {
  TableFile<T> result;
  result.file = std::move(file);
  std::unique_ptr<XmlDocument> doc;
  try {
    doc = std::make_unique<XmlDocument>(result.file, text);
  } catch (const DataError& e) {
    problems.push_back(e);
    return result;
  }
  result.table = std::make_unique<T>();
  const size_t before = problems.size();
  ReadXmlTable(*doc, text, T::kRoot, *result.table, result.lines, problems);
  // Content checks look at values, which mean little while the file itself is broken.
  result.wellFormed = problems.size() == before;
  if (result.wellFormed) T::Check(*result.table, result.lines, result.file, problems);
  return result;
}

/// The tables of the process read without a problem, by file, with the text they were read from:
/// a table loaded again from the same text (the start-up check reads every table, the scenes then
/// load theirs) is copied instead of parsed and checked again. Any change of the text reads anew.
template <XmlCollection T>
class CheckedTables {
 public:
  static std::optional<T> Find(const std::string& file, const std::string& text) {
    const std::lock_guard<std::mutex> hold(Lock());
    const auto it = Kept().find(file);
    if (it == Kept().end() || it->second.text != text) return std::nullopt;
    return it->second.table;
  }
  static void Keep(const std::string& file, std::string text, const T& table) {
    const std::lock_guard<std::mutex> hold(Lock());
    Kept().insert_or_assign(file, Entry{std::move(text), table});
  }

 private:
  struct Entry {
    std::string text;
    T table;
  };
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::map<std::string, Entry>& Kept() {
    static std::map<std::string, Entry> kept;
    return kept;
  }
};

/// Reads and checks the table of the resource store; a missing file is a problem too.
template <XmlCollection T>
TableFile<T> ReadTableFile(const Resources& resources, std::vector<DataError>& problems) {
  const std::string file = resources.FileOf(T::kResourcePath, ".xml").string();
  std::optional<std::string> text;
  try {
    text = resources.ReadText(T::kResourcePath, ".xml");
  } catch (const DataError& e) {
    problems.push_back(e);  // too large to be read
    TableFile<T> refused;
    refused.file = file;
    return refused;
  }
  if (!text) {
    problems.emplace_back(file, 0, "", "the table file is missing");
    TableFile<T> missing;
    missing.file = file;
    return missing;
  }
  const size_t before = problems.size();
  TableFile<T> read = ReadTableText<T>(file, *text, problems);
  if (read.table && problems.size() == before) CheckedTables<T>::Keep(file, std::move(*text), *read.table);
  return read;
}

/// The checked table of the resource store; the first problem found is raised as DataError.
template <XmlCollection T>
T LoadTable(const Resources& resources) {
  std::optional<std::string> text;
  try {
    text = resources.ReadText(T::kResourcePath, ".xml");
  } catch (const DataError&) {
    // Too large: reading it below raises the problem.
  }
  if (text) {
    if (std::optional<T> kept = CheckedTables<T>::Find(resources.FileOf(T::kResourcePath, ".xml").string(), *text)) {
      return std::move(*kept);
    }
  }
  std::vector<DataError> problems;
  TableFile<T> read = ReadTableFile<T>(resources, problems);
  if (!problems.empty()) throw problems.front();
  return std::move(*read.table);
}

/// Writes `table` to `file` (folders made as needed) and logs "Saved XML to " and the path.
/// False, with a warning, when the file cannot be written.
template <XmlCollection T>
bool SaveTable(const T& table, const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << WriteXmlTable(table, T::kRoot);
  out.close();
  if (!out) {
    Log::Warning("cannot write the table " + file.string());
    return false;
  }
  Log::Info("Saved XML to " + file.string());
  return true;
}

}  // namespace lh
