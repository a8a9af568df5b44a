/*
 * Looks for resources that are named somewhere but do not exist in the store, and returns them as
 * a list of DataError. Names come from three sources: attributes in template and scene files,
 * paths built from the ids in the data tables, and a fixed list of sounds and music. KindOf
 * recognises a path by its prefix, and Exists then tries what that kind may be stored as. Problems
 * are collected in one vector, so one run reports as many as it finds instead of stopping at the
 * first.
 */
#include "core/ResourceReferences.h"

#include <pugixml.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/core/XmlDocument.h"

namespace lh {
namespace {

// How a kind of resource path is stored: the prefix that marks it and the extensions it may have.
struct ResourceKind {
  std::string_view prefix;
  // Alternatives: one of them existing is enough.
  std::array<std::string_view, 2> extensions;
  bool mayBeFolder;  // a frame folder of pictures
};

constexpr std::array<ResourceKind, 5> kKinds{{
    {"Textures/", {".png", ""}, true},
    {"Audios/", {".wav", ".ogg"}, false},
    {"Animations/", {".xml", ""}, false},
    {"Fonts/", {".ttf", ""}, false},
    {"Data/", {".xml", ""}, false},
}};

// Null means the value is not a resource path, so callers leave it unchecked. The returned pointer
// refers to the constant table and stays valid.
const ResourceKind* KindOf(std::string_view value) {
  for (const auto& kind : kKinds) {
    // The length must exceed the prefix, so a bare "Textures/" does not count as a path.
    if (value.size() > kind.prefix.size() && value.substr(0, kind.prefix.size()) == kind.prefix) return &kind;
  }
  return nullptr;
}

bool Exists(const Resources& resources, const ResourceKind& kind, std::string_view path) {
  for (auto ext : kind.extensions) {
    // Empty extensions are skipped, not looked up.
    if (!ext.empty() && resources.Exists(path, ext)) return true;
  }
  // A frame folder, or a sprite folder whose states keep their frames in sub-folders.
  return kind.mayBeFolder && !resources.ListTree(path, ".png").empty();
}

void CheckTemplateFile(const Resources& resources, const std::string& path, std::vector<DataError>& problems) {
  try {
    const auto text = resources.ReadText(path);
    if (!text) return;
    XmlDocument xml(resources.FileOf(path, ".xml").string(), *text);
    // A std::function, because the lambda has to call itself for the child elements.
    std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node) {
      for (const auto& attr : node.attributes()) {
        const std::string_view value = attr.value();
        // Attributes are recognised by value alone, whatever their name, so a new attribute that
        // holds a resource path is checked without a change here.
        if (const ResourceKind* kind = KindOf(value); kind && !Exists(resources, *kind, value))
          problems.emplace_back(xml.File(), xml.LineOf(node), attr.name(), "no resource at " + std::string(value));
      }
      for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) walk(child);
      }
    };
    walk(xml.Root());
  } catch (const DataError&) {
    // A malformed or oversized file is reported by the template check itself.
  }
}

// The kind ids of a table, with the line of each, read straight from the file.
std::vector<std::pair<std::string, int>> IdsOf(const Resources& resources, const std::string& table,
                                               const char* element, std::string& file) {
  std::vector<std::pair<std::string, int>> ids;
  try {
    const auto text = resources.ReadText(table);
    if (!text) return ids;
    XmlDocument xml(resources.FileOf(table, ".xml").string(), *text);
    file = xml.File();
    // The // in the XPath finds the element at any depth of the table.
    for (const auto& found : xml.Root().select_nodes((std::string("//") + element).c_str()))
      ids.emplace_back(found.node().text().get(), xml.LineOf(found.node()));
  } catch (const DataError&) {
    // Reported by the table check.
  }
  return ids;
}

void CheckBuiltPaths(const Resources& resources, const std::string& table, const char* element,
                     const std::vector<std::string>& patterns, std::vector<DataError>& problems) {
  std::string file;
  // `file` is filled by IdsOf before the loop body runs, and it is set whenever there is at least
  // one id.
  for (const auto& [id, line] : IdsOf(resources, table, element, file)) {
    // Taken by value, because the placeholder is replaced in place and the pattern is needed again
    // for the next id.
    for (std::string path : patterns) {
      // Replaces every occurrence, 4 being the length of "{id}": with id 3,
      // "Skill_{id}/Skill_{id}_Icon" becomes "Skill_3/Skill_3_Icon".
      for (size_t at; (at = path.find("{id}")) != std::string::npos;) path.replace(at, 4, id);
      if (const ResourceKind* kind = KindOf(path); kind && !Exists(resources, *kind, path))
        problems.emplace_back(file, line, element, "kind " + id + " has no resource at " + path);
    }
  }
}

}  // namespace

std::vector<DataError> ResourceReferences::Check(const Resources& resources) {
  std::vector<DataError> problems;
  for (const auto& path : resources.ListTree("Templates", ".xml")) CheckTemplateFile(resources, path, problems);
  for (const auto& path : resources.ListTree("Scenes", ".xml")) CheckTemplateFile(resources, path, problems);

  const std::string units = "Textures/Characters/Units/Unit_{id}";
  std::vector<std::string> unitPaths{units + "/Icon", units + "/Icon_Upgrade", units + "/Card",
                                     "Audios/Sounds/UnitShoots/snd_unitShoot_{id}"};
  for (const char* look : {"Normal", "Upgrade"}) {
    // Two looks with four states each add 8 patterns to the 4 above, so each unit id is checked
    // against 12 paths.
    for (const char* state : {"Idle", "Shoot", "Reload", "Dead"}) unitPaths.push_back(units + "/" + look + "/" + state);
  }
  CheckBuiltPaths(resources, "Data/Characters/UnitData", "UnitID", unitPaths, problems);

  const std::string enemies = "Textures/Characters/Enemies/Enemy_{id}";
  std::vector<std::string> enemyPaths{enemies + "/Card", enemies + "/Card_Lock"};
  // With the two cards this makes 6 paths for each enemy id.
  for (const char* state : {"Idle", "Walk", "Attack", "Dead"}) enemyPaths.push_back(enemies + "/" + state);
  CheckBuiltPaths(resources, "Data/Characters/EnemyData", "EnemyID", enemyPaths, problems);

  CheckBuiltPaths(resources, "Data/Skills/SkillData", "SkillID",
                  {"Textures/Skills/Skill_{id}/Skill_{id}_Icon", "Textures/Skills/Skill_{id}/Skill_{id}_Card"}, problems);
  CheckBuiltPaths(resources, "Data/Quests/QuestData", "QuestID", {"Textures/Quests/quest_icon_{id}"}, problems);

  // Sounds and music the game plays by name.
  static constexpr std::string_view kPlayed[] = {
      "Sounds/snd_buy", "Sounds/snd_click", "Sounds/snd_countdownBomb", "Sounds/snd_defeat",
      "Sounds/snd_enemy05_attack", "Sounds/snd_explosion", "Sounds/snd_freeze", "Sounds/snd_getGold",
      "Sounds/snd_getReward", "Sounds/snd_go", "Sounds/snd_ready", "Sounds/snd_showHideDialog",
      "Sounds/snd_showLevelTitle", "Sounds/snd_showStar", "Sounds/snd_skill03_airplane", "Sounds/snd_specialDialog",
      "Sounds/snd_transition", "Sounds/snd_unitDead", "Sounds/snd_unitNeedReload", "Sounds/snd_unitReload",
      "Sounds/snd_unitSet1", "Sounds/snd_unitSet2", "Sounds/snd_unlockUnit", "Sounds/snd_victory_2",
      "Sounds/snd_zombieDead1", "Sounds/snd_zombieDead2", "Sounds/snd_zombieDead3", "Musics/bg_menu",
      "Musics/bg_gameplay_1", "Musics/bg_gameplay_2", "Musics/bg_ending"};
  for (std::string_view name : kPlayed) {
    const std::string path = "Audios/" + std::string(name);
    if (!Exists(resources, *KindOf(path), path))
      problems.emplace_back(resources.FileOf("Audios", "").string(), 0, "", "no sound or music at " + path);
  }
  return problems;
}

}  // namespace lh
