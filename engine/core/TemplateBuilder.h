#pragma once
// Builds the entity tree of a template: entities, components with their fields, nested templates
// with their overrides, then the references by path. The world wakes the new components afterwards.

#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace lh {

class World;
class Entity;
class Component;
class TemplateCache;

class TemplateBuilder {
 public:
  TemplateBuilder(World& world, TemplateCache& cache) : world_(world), cache_(cache) {}

  /// Builds `t` under `parent`; returns the (first) root.
  Entity* Build(const Template& t, Entity* parent);

 private:
  struct Scope {
    std::vector<Entity*> tops;
    bool isScene = false;
    Entity* Resolve(const std::string& path) const;
  };
  struct PendingReference {
    Component* component;
    const FieldAssignment* assignment;
    const Scope* scope;
    const Template* owner;
  };

  Entity* BuildNode(const TemplateNode& node, Entity* parent, const Template& owner, Scope& scope);
  void ApplyEntityFields(const TemplateNode& node, Entity& entity);
  void ApplyComponents(const TemplateNode& node, Entity& entity, const Template& owner, Scope& scope,
                       bool overrideExisting);
  void ResolveReferences();

  World& world_;
  TemplateCache& cache_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<PendingReference> references_;
};

}  // namespace lh
