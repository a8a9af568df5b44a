/*
 * Parses XML text and maps positions in it to line numbers, so that syntax errors and complaints
 * about a node can say where they are.
 */
#include "engine/core/XmlDocument.h"

#include <algorithm>

#include "engine/core/DataError.h"

namespace lh {

XmlDocument::XmlDocument(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') lineStarts_.push_back(static_cast<std::ptrdiff_t>(i + 1));
  }
  const auto result = doc_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw DataError(file_, LineAt(result.offset), "", std::string("malformed XML: ") + result.description());
  if (!doc_.document_element()) throw DataError(file_, 1, "", "no root element");
}

int XmlDocument::LineAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

void XmlDocument::Fail(const pugi::xml_node& node, const std::string& field, const std::string& problem) const {
  throw DataError(file_, LineOf(node), field, problem);
}

}  // namespace lh
