/*
 * Reads table fields from XML elements, formats values back to text, and remembers the source line
 * of each record and field. Each ReadValue overload first gets its text through TextOf, then
 * parses it. A failure adds an entry to the problem list the caller handed in and leaves the field
 * as it was, so reading can go on.
 */
#include "data/XmlTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FieldCodec.h"

namespace lh {

void XmlLines::Add(const void* record, std::string_view field, int line) {
  lines_[{record, std::string(field)}] = line;
}

int XmlLines::Of(const void* record, std::string_view field) const {
  if (!field.empty()) {
    auto it = lines_.find(std::pair<const void*, std::string>{record, std::string(field)});
    if (it != lines_.end()) return it->second;
  }
  // ReadRecord files a record's own element under the empty name, so a field left out of the XML
  // still leads to the line of its record.
  auto own = lines_.find(std::pair<const void*, std::string>{record, std::string()});
  return own == lines_.end() ? 0 : own->second;
}

XmlReader::XmlReader(const XmlDocument& doc, std::string_view text, XmlLines& lines,
                     std::vector<DataError>& problems)
    : doc_(doc), lines_(lines), problems_(problems) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') lineStarts_.push_back(static_cast<std::ptrdiff_t>(i) + 1);
  }
}

int XmlReader::LineOf(const pugi::xml_node& node) const {
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

void XmlReader::Problem(const pugi::xml_node& node, const std::string& field, const std::string& problem) {
  problems_.emplace_back(doc_.File(), LineOf(node), field, problem);
}

bool XmlReader::TextOf(const pugi::xml_node& node, std::string_view& text) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element) {
      Problem(child, node.name(), "a value was expected, not the element " + Echo(child.name()));
      return false;
    }
  }
  // An element without text yields an empty view, which the string overload stores as an empty
  // string.
  text = node.text().get();
  return true;
}

void XmlReader::ReadValue(int& out, const pugi::xml_node& node) {
  std::string_view text;
  if (!TextOf(node, text)) return;
  if (!ParseInt(text, out)) Problem(node, node.name(), Echo(Trim(text)) + " is not a whole number");
}

void XmlReader::ReadValue(float& out, const pugi::xml_node& node) {
  std::string_view text;
  if (!TextOf(node, text)) return;
  // Parsed into a local, so a rejected number, infinity or NaN never reaches the field.
  float value = 0;
  if (!ParseFloat(text, value) || !std::isfinite(value)) {
    Problem(node, node.name(), Echo(Trim(text)) + " is not a finite decimal number");
    return;
  }
  out = value;
}

void XmlReader::ReadValue(bool& out, const pugi::xml_node& node) {
  std::string_view text;
  if (!TextOf(node, text)) return;
  const std::string_view word = Trim(text);
  if (word == "true" || word == "1") {
    out = true;
  } else if (word == "false" || word == "0") {
    out = false;
  } else {
    Problem(node, node.name(), Echo(word) + " is not true or false");
  }
}

void XmlReader::ReadValue(std::string& out, const pugi::xml_node& node) {
  std::string_view text;
  if (TextOf(node, text)) out = std::string(text);
}

std::string FormatXmlValue(int value) { return std::to_string(value); }

std::string FormatXmlValue(float value) {
  char text[32];
  // to_chars ignores the locale, so the decimal sign stays a point, and it writes no terminating
  // zero, so the string is cut at `end`.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

std::string FormatXmlValue(bool value) { return value ? "true" : "false"; }

}  // namespace lh
