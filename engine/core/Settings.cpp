/*
 * Turns the build settings XML into a map from name to text and answers lookups from it, giving
 * the caller's fallback for a name that is absent.
 */
#include "engine/core/Settings.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/core/XmlDocument.h"

namespace lh {

void Settings::Load(const Resources& resources) {
  const auto text = resources.ReadText("Settings/Build");
  if (text) Read(resources.FileOf("Settings/Build", ".xml").string(), *text);
}

void Settings::Read(const std::string& file, const std::string& text) {
  XmlDocument xml(file, text);
  if (std::string_view(xml.Root().name()) != "Settings") xml.Fail(xml.Root(), "", "root element must be <Settings>");
  for (const auto& node : xml.Root().children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.name()) != "Setting") xml.Fail(node, node.name(), "unknown element");
    const std::string name = node.attribute("name").value();
    if (name.empty()) xml.Fail(node, "name", "missing");
    // Only an absent attribute is refused: value="" is stored, and Get then returns the empty
    // text, not the fallback.
    if (!node.attribute("value")) xml.Fail(node, "value", "missing");
    // A repeated name overwrites, so the last one wins, also over entries left by an earlier Read
    // or Set.
    values_[name] = node.attribute("value").value();
  }
}

std::string Settings::Get(std::string_view name, std::string_view fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::GetInt(std::string_view name, int fallback) const {
  int value = fallback;
  auto it = values_.find(name);
  // An absent name and a text that ParseInt refuses both end in the fallback.
  if (it != values_.end() && ParseInt(it->second, value)) return value;
  return fallback;
}

}  // namespace lh
