#pragma once
// Templates: stored entity trees read from XML under the resource store. One file per template
// ("UI/LevelTitle" is Templates/UI/LevelTitle.xml); scenes are templates with several roots.
//
//   <Entity name="Enemy_01" tag="Enemy" layer="Enemy" position="0 0" scale="1 1" active="true">
//     <SpriteRenderer sprite="Textures/Characters/Enemies/Enemy_01/Walk/0" sortingOrder="3"/>
//     <Enemy01 healthBar="HealthBar/Fill"/>          <!-- a reference by path inside the template -->
//     <Entity name="HealthBar"> ... </Entity>
//     <Instance template="UI/LevelTitle" name="Title"> <!-- a nested template, with overrides -->
//       <LevelTitle duration="2"/>
//     </Instance>
//   </Entity>
//
// A scene file has the root element <Scene> holding its root entities. A reference path names
// children from the template's root ("." is the root itself); in a scene it starts with the name of
// a root entity. Element names other than Entity and Instance are component classes; their
// attributes are the fields of the class's reflection table, plus `enabled` (true or false).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"

namespace lh {

struct FieldAssignment {
  const FieldEntry* field = nullptr;
  std::string text;
  int line = 0;
};

struct ComponentDeclaration {
  const ClassInfoBase* info = nullptr;
  int line = 0;
  /// The attribute `enabled` every component takes: a template may ship a component switched off.
  std::optional<bool> enabled;
  std::vector<FieldAssignment> fields;
};

struct TemplateNode {
  bool isInstance = false;
  std::string templatePath;  // for an instance
  int line = 0;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec2> position;
  std::optional<float> rotation;
  std::optional<Vec2> scale;
  std::vector<ComponentDeclaration> components;
  std::vector<TemplateNode> children;
};

class Template {
 public:
  /// Resource path without extension ("Templates/UI/LevelTitle", "Scenes/Play").
  const std::string& Path() const { return path_; }
  /// The file it was read from, for messages.
  const std::string& File() const { return file_; }
  bool IsScene() const { return isScene_; }
  const std::vector<TemplateNode>& Roots() const { return roots_; }

 private:
  friend class TemplateCache;
  std::string path_;
  std::string file_;
  bool isScene_ = false;
  std::vector<TemplateNode> roots_;
};

}  // namespace lh
