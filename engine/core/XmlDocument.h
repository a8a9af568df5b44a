#pragma once
// Reading an XML resource with pugixml, with line numbers for messages.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace lh {

class XmlDocument {
 public:
  /// Parses `text`; a syntax error raises DataError naming `file` and the line.
  XmlDocument(std::string file, std::string text);

  const pugi::xml_document& Doc() const { return doc_; }
  pugi::xml_node Root() const { return doc_.document_element(); }
  const std::string& File() const { return file_; }
  /// 1-based line of a node of this document.
  int LineOf(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }
  /// Raises DataError for `node`.
  [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& field, const std::string& problem) const;

 private:
  int LineAt(std::ptrdiff_t offset) const;

  std::string file_;
  std::string text_;
  std::vector<std::ptrdiff_t> lineStarts_;  // offset of the first character of each line
  pugi::xml_document doc_;
};

}  // namespace lh
