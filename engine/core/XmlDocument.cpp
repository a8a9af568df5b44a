#include "engine/core/XmlDocument.h"

#include <algorithm>

#include "engine/core/DataError.h"

namespace lh {

XmlDocument::XmlDocument(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {
  const auto result = doc_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw DataError(file_, LineAt(result.offset), "", std::string("malformed XML: ") + result.description());
  if (!doc_.document_element()) throw DataError(file_, 1, "", "no root element");
}

int XmlDocument::LineAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const auto end = text_.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text_.size()));
  return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

void XmlDocument::Fail(const pugi::xml_node& node, const std::string& field, const std::string& problem) const {
  throw DataError(file_, LineOf(node), field, problem);
}

}  // namespace lh
