#pragma once
// Parses templates and scenes once and keeps them. A malformed file raises DataError with its file
// and line; a missing one is logged with its path and gives null.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Template.h"

namespace lh {

class Resources;
class ComponentRegistry;
class Layers;
class DataError;

class TemplateCache {
 public:
  TemplateCache(const Resources& resources, const ComponentRegistry& registry, const Layers& layers);
  ~TemplateCache();

  /// The template at "Templates/" + `path`, or null (with a warning naming the path) when there is none.
  const Template* FindTemplate(std::string_view path);
  /// The scene at "Scenes/" + `name`, or null.
  const Template* FindScene(std::string_view name);
  /// True when a template file exists at `path` (no warning, no parse).
  bool TemplateExists(std::string_view path) const;

  /// Parses and checks every template and scene of the store; returns every problem found.
  std::vector<DataError> CheckAll();

  /// Parses a template or scene from text without keeping it (DataError when malformed). The
  /// references are not checked, as they may reach into other templates.
  std::unique_ptr<Template> ParseText(const std::string& resourcePath, bool isScene, const std::string& text) const {
    return Parse(resourcePath, isScene, text);
  }

 private:
  const Template* Load(const std::string& resourcePath, bool isScene, bool warnIfMissing);
  std::unique_ptr<Template> Parse(const std::string& resourcePath, bool isScene, const std::string& text) const;
  void CheckReferences(const Template& t);

  const Resources& resources_;
  const ComponentRegistry& registry_;
  const Layers& layers_;
  std::unordered_map<std::string, std::unique_ptr<Template>> cache_;  // null for a missing file
};

}  // namespace lh
