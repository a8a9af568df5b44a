#pragma once
// The game's data tables as XML, read and written the way a standard XML object serialiser does it,
// so the files stay readable and writable by such a serialiser of the same classes:
//
//   <EnemyDataCollection>                 the root, named after the collection
//     <Enemies>                           a list: a wrapper element ...
//       <Enemy>                           ... holding one item element per record
//         <EnemyID>01</EnemyID>           a field: element named as the field, the value as text
//         <Health>60</Health>             numbers in the invariant culture ("12.5", never "12,5")
//
// A nested record is an element holding its own fields. Booleans are "true"/"false".
//
// Reading is strict, because the game refuses to start on a broken table: an unknown or repeated
// element, a value of the wrong type and a missing field (unless the record lets it be left out) are
// each a problem naming the file, the line and the field. Reading goes on after a problem, so one
// pass lists every problem of a file.
//
// Each record type lists its fields once, in file order:
//
//   static void Describe(XmlSchema<EnemyData>& s) {
//     s.Field("EnemyID", &EnemyData::EnemyID);
//     s.List("Waves", "Wave", &LevelData::ListWaves);   // a list of records
//     s.Field("LevelIndex", &LevelData::LevelIndex).Optional();   // may be left out
//   }

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DataError.h"
#include "engine/core/XmlDocument.h"

namespace lh {

template <class T>
class XmlSchema;

template <class T>
concept XmlRecord = requires(XmlSchema<T>& s) { T::Describe(s); };

/// Where the records of a table were read, so checks made after reading can name the line of the
/// record or field they find wrong. Records are known by address: keep the table where it was read.
class XmlLines {
 public:
  void Add(const void* record, std::string_view field, int line);
  /// The line of `field` of `record`; of the record's own element when the field was not read
  /// (or `field` is empty); 0 when the record is unknown.
  int Of(const void* record, std::string_view field = {}) const;

 private:
  std::map<std::pair<const void*, std::string>, int, std::less<>> lines_;
};

/// Reads records from one parsed document, collecting problems.
class XmlReader {
 public:
  /// `text` is the text `doc` was parsed from.
  XmlReader(const XmlDocument& doc, std::string_view text, XmlLines& lines, std::vector<DataError>& problems);

  const std::string& File() const { return doc_.File(); }
  /// 1-based line of a node; a table has thousands of nodes, so the line starts are indexed once.
  int LineOf(const pugi::xml_node& node) const;
  void Problem(const pugi::xml_node& node, const std::string& field, const std::string& problem);

  template <XmlRecord T>
  void ReadRecord(T& record, const pugi::xml_node& node);

  void ReadValue(int& out, const pugi::xml_node& node);
  void ReadValue(float& out, const pugi::xml_node& node);
  void ReadValue(bool& out, const pugi::xml_node& node);
  void ReadValue(std::string& out, const pugi::xml_node& node);

  template <XmlRecord R>
  void ReadList(std::vector<R>& out, const pugi::xml_node& wrapper, const std::string& item);

 private:
  /// The text of a field element; false (with a problem) when it holds elements.
  bool TextOf(const pugi::xml_node& node, std::string_view& text);

  const XmlDocument& doc_;
  std::vector<std::ptrdiff_t> lineStarts_;  ///< offset of the first character of each line
  XmlLines& lines_;
  std::vector<DataError>& problems_;
};

/// The text a serialiser writes for a value: shortest round-trip decimal for floats.
std::string FormatXmlValue(int value);
std::string FormatXmlValue(float value);
std::string FormatXmlValue(bool value);
inline const std::string& FormatXmlValue(const std::string& value) { return value; }

template <class T>
class XmlSchema {
 public:
  struct Entry {
    std::string name;
    bool optional = false;
    std::function<void(T&, const pugi::xml_node&, XmlReader&)> read;
    std::function<void(const T&, pugi::xml_node&)> write;
  };

  /// A value field (int, float, bool, string) or a nested record, as an element named `name`.
  template <class M>
  XmlSchema& Field(std::string name, M T::*member) {
    Entry e;
    e.name = name;
    if constexpr (XmlRecord<M>) {
      e.read = [member](T& r, const pugi::xml_node& n, XmlReader& reader) { reader.ReadRecord(r.*member, n); };
      e.write = [member, name](const T& r, pugi::xml_node& parent) {
        pugi::xml_node node = parent.append_child(name.c_str());
        XmlSchema<M>::WriteFields(r.*member, node);
      };
    } else {
      e.read = [member](T& r, const pugi::xml_node& n, XmlReader& reader) { reader.ReadValue(r.*member, n); };
      e.write = [member, name](const T& r, pugi::xml_node& parent) {
        pugi::xml_node node = parent.append_child(name.c_str());
        const std::string text = FormatXmlValue(r.*member);
        if (!text.empty()) node.text().set(text.c_str());  // an empty text is written as <Name />
      };
    }
    entries_.push_back(std::move(e));
    return *this;
  }

  /// A list of records: the element `wrapper` holding one element `item` per record.
  template <XmlRecord R>
  XmlSchema& List(std::string wrapper, std::string item, std::vector<R> T::*member) {
    Entry e;
    e.name = wrapper;
    e.read = [member, item](T& r, const pugi::xml_node& n, XmlReader& reader) { reader.ReadList(r.*member, n, item); };
    e.write = [member, wrapper, item](const T& r, pugi::xml_node& parent) {
      pugi::xml_node list = parent.append_child(wrapper.c_str());
      for (const R& element : r.*member) {
        pugi::xml_node node = list.append_child(item.c_str());
        XmlSchema<R>::WriteFields(element, node);
      }
    };
    entries_.push_back(std::move(e));
    return *this;
  }

  /// The entry declared last may be left out of the file; the field then keeps its default.
  XmlSchema& Optional() {
    entries_.back().optional = true;
    return *this;
  }

  const std::vector<Entry>& Entries() const { return entries_; }

  /// The schema of T, built once from T::Describe.
  static const XmlSchema& Of() {
    static const XmlSchema schema = [] {
      XmlSchema s;
      T::Describe(s);
      return s;
    }();
    return schema;
  }

  static void WriteFields(const T& record, pugi::xml_node& node) {
    for (const Entry& e : Of().Entries()) e.write(record, node);
  }

 private:
  std::vector<Entry> entries_;
};

template <XmlRecord T>
void XmlReader::ReadRecord(T& record, const pugi::xml_node& node) {
  const auto& entries = XmlSchema<T>::Of().Entries();
  lines_.Add(&record, "", LineOf(node));
  std::vector<bool> seen(entries.size(), false);
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
        Problem(child, "", std::string("text where the fields of '") + node.name() + "' belong");
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    size_t index = 0;
    while (index < entries.size() && entries[index].name != name) ++index;
    if (index == entries.size()) {
      Problem(child, std::string(name), "unknown element in " + Echo(node.name()));
      continue;
    }
    if (seen[index]) {
      Problem(child, std::string(name), "given twice");
      continue;
    }
    seen[index] = true;
    lines_.Add(&record, name, LineOf(child));
    entries[index].read(record, child, *this);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!seen[i] && !entries[i].optional)
      Problem(node, entries[i].name, "missing from " + Echo(node.name()));
  }
}

template <XmlRecord R>
void XmlReader::ReadList(std::vector<R>& out, const pugi::xml_node& wrapper, const std::string& item) {
  out.clear();
  size_t count = 0;
  for (const pugi::xml_node& child : wrapper.children(item.c_str())) {
    (void)child;
    ++count;
  }
  // Reserved up front: the lines of the records are kept by address.
  out.reserve(count);
  for (const pugi::xml_node& child : wrapper.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
        Problem(child, wrapper.name(), "text where '" + item + "' elements belong");
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    if (item != child.name()) {
      Problem(child, child.name(), "unknown element in " + Echo(wrapper.name()) + "; expected '" + item + "'");
      continue;
    }
    out.emplace_back();
    ReadRecord(out.back(), child);
  }
}

/// Reads the document's root as a `T` named `rootName`; `text` is what the document was parsed
/// from. Every problem goes to `problems`; the table is filled as far as it could be read.
template <XmlRecord T>
void ReadXmlTable(const XmlDocument& doc, std::string_view text, std::string_view rootName, T& table,
                  XmlLines& lines, std::vector<DataError>& problems) {
  XmlReader reader(doc, text, lines, problems);
  const pugi::xml_node root = doc.Root();
  if (rootName != root.name()) {
    reader.Problem(root, "", "the root element is " + Echo(root.name()) + ", expected '" + std::string(rootName) + "'");
    return;
  }
  reader.ReadRecord(table, root);
}

/// The file text of `table` with the root element `rootName`, as a serialiser writes it.
template <XmlRecord T>
std::string WriteXmlTable(const T& table, std::string_view rootName) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(std::string(rootName).c_str());
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  XmlSchema<T>::WriteFields(table, root);
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return writer.text;
}

}  // namespace lh
