/*
 * Checks the build list and switches scenes in two steps. LoadScene accepts only what the list
 * holds, so the list must be read first, and merely records the name; ApplyPendingLoad later
 * destroys the old roots and builds the new scene. Roots kept on scene load are passed over.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/XmlDocument.h"

namespace lh {

void SceneManager::Load(const Resources& resources) {
  const auto text = resources.ReadText("Scenes/BuildSettings");
  const std::string file = resources.FileOf("Scenes/BuildSettings", ".xml").string();
  if (!text) throw DataError(file, 0, "", "missing: the game needs its list of scenes");
  ReadBuildList(file, *text, resources);
}

void SceneManager::ReadBuildList(const std::string& file, const std::string& text, const Resources& resources) {
  names_.clear();
  XmlDocument xml(file, text);
  if (std::string_view(xml.Root().name()) != "BuildSettings")
    xml.Fail(xml.Root(), "", "root element must be <BuildSettings>");
  for (const auto& node : xml.Root().children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.name()) != "Scene") xml.Fail(node, node.name(), "unknown element");
    const std::string name = node.attribute("name").value();
    if (name.empty()) xml.Fail(node, "name", "missing");
    if (!resources.Exists("Scenes/" + name, ".xml")) xml.Fail(node, "name", "no scene file for " + name);
    names_.push_back(name);
  }
  if (names_.empty()) xml.Fail(xml.Root(), "", "lists no scene");
}

int SceneManager::IndexOf(std::string_view name) const {
  // With a name listed twice, the first index wins.
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (IndexOf(name) < 0) {
    Log::Warning("no scene named " + std::string(name) + " in the build list");
    return false;
  }
  // A second request before the load is applied replaces the first.
  pending_ = std::string(name);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names_.size())) {
    Log::Warning("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pending_ = names_[buildIndex];
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (!pending_) return;
  const std::string name = *pending_;
  // Cleared before anything is destroyed or built, so a load asked for during that work stays
  // pending for the next call.
  pending_.reset();
  // Gathered first, so that destroying roots cannot disturb the walk over them.
  std::vector<Entity*> doomed;
  for (const auto& root : world_.Roots()) {
    if (!root->IsKeptOnSceneLoad()) doomed.push_back(root.get());
  }
  for (Entity* e : doomed) world_.DestroyNow(*e);
  current_ = name;
  // When no template has that name nothing is built, though the old roots are gone and the current
  // scene has changed.
  if (const Template* scene = world_.Templates().FindScene(name)) world_.Instantiate(*scene, nullptr);
}

}  // namespace lh
