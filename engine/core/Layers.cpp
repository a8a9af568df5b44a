/*
 * Fills a table of layer names from XML and turns names into indices and bit masks; masks go
 * through the same lookup as single names.
 */
#include "engine/core/Layers.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/core/XmlDocument.h"

namespace lh {

void Layers::Load(const Resources& resources) {
  const auto text = resources.ReadText("Settings/Layers");
  if (text) Read(resources.FileOf("Settings/Layers", ".xml").string(), *text);
}

void Layers::Read(const std::string& file, const std::string& text) {
  XmlDocument xml(file, text);
  if (std::string_view(xml.Root().name()) != "Layers") xml.Fail(xml.Root(), "", "root element must be <Layers>");
  for (const auto& node : xml.Root().children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.name()) != "Layer") xml.Fail(node, node.name(), "unknown element");
    int index = -1;
    if (!ParseInt(node.attribute("index").value(), index) || index < 0 || index >= kCount)
      xml.Fail(node, "index", "must be a number from 0 to 31");
    const std::string name = node.attribute("name").value();
    if (name.empty()) xml.Fail(node, "name", "missing");
    // A repeated index keeps the last name; an index the text leaves out keeps the name it had.
    names_[index] = name;
  }
}

// Names win over numbers: "3" is index 3 only when no layer bears that name.
int Layers::IndexOf(std::string_view name) const {
  for (int i = 0; i < kCount; ++i) {
    if (names_[i] == name) return i;
  }
  int index = -1;
  if (ParseInt(name, index) && index >= 0 && index < kCount) return index;
  return -1;
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) const {
  unsigned mask = 0;
  for (auto name : names) {
    const int i = IndexOf(name);
    // Names found at 0 and 3 give 1 | 8 = 9; unknown names add no bit.
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

}  // namespace lh
