/*
 * Turns a parsed template into live entities in two phases. The first walks the nodes depth first,
 * creating entities and components, setting plain values and queueing the fields that refer to
 * other entities. The second works through that queue once the whole tree stands, so a reference
 * may point to an entity declared later. Each template, nested ones included, has its own scope of
 * root entities, from which its paths are resolved.
 */
#include "engine/core/TemplateBuilder.h"

#include <cassert>

#include "engine/core/DataError.h"
#include "engine/core/TemplateCache.h"
#include "engine/core/World.h"

namespace lh {

// In a scene the first path segment picks a root by name and the rest is looked up below it:
// "Hud/Score" gives first = "Hud", then FindPath("Score"). Among roots of equal name the first
// wins.
Entity* TemplateBuilder::Scope::Resolve(const std::string& path) const {
  if (!isScene) return tops.front()->FindPath(path);
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (Entity* top : tops) {
    if (top->Name() == first) return slash == std::string::npos ? top : top->FindPath(path.substr(slash + 1));
  }
  return nullptr;
}

Entity* TemplateBuilder::Build(const Template& t, Entity* parent) {
  // Held by pointer because queued references keep the scope's address while scopes_ grows.
  auto& scope = *scopes_.emplace_back(std::make_unique<Scope>());
  scope.isScene = t.IsScene();
  Entity* first = nullptr;
  for (const auto& root : t.Roots()) {
    Entity* e = BuildNode(root, parent, t, scope);
    scope.tops.push_back(e);
    if (!first) first = e;
  }
  ResolveReferences();
  return first;
}

Entity* TemplateBuilder::BuildNode(const TemplateNode& node, Entity* parent, const Template& owner, Scope& scope) {
  Entity* entity = nullptr;
  if (node.isInstance) {
    const Template* nested = cache_.FindTemplate(node.templatePath);
    // Checked when the outer template was loaded; a file removed since is a broken promise.
    assert(nested && "nested template vanished after its check");
    // The nested tree resolves its paths in this inner scope, the overrides below in the outer
    // one. Overrides come after the nested root is built, so their values replace its own.
    auto& inner = *scopes_.emplace_back(std::make_unique<Scope>());
    entity = BuildNode(nested->Roots().front(), parent, *nested, inner);
    inner.tops.push_back(entity);
    ApplyEntityFields(node, *entity);
    ApplyComponents(node, *entity, owner, scope, true);
  } else {
    entity = &world_.CreateEntity(node.name.value_or("Entity"), parent);
    ApplyEntityFields(node, *entity);
    ApplyComponents(node, *entity, owner, scope, false);
  }
  for (const auto& child : node.children) BuildNode(child, entity, owner, scope);
  return entity;
}

// Unset fields are skipped, which lets an instance keep what the nested root declared.
void TemplateBuilder::ApplyEntityFields(const TemplateNode& node, Entity& entity) {
  if (node.name) entity.SetName(*node.name);
  if (node.tag) entity.SetTag(*node.tag);
  if (node.layer) entity.SetLayer(*node.layer);
  if (node.position) entity.SetLocalPosition(*node.position);
  if (node.rotation) entity.SetLocalRotation(*node.rotation);
  if (node.scale) entity.SetLocalScale(*node.scale);
  if (node.active) entity.SetActive(*node.active);
}

void TemplateBuilder::ApplyComponents(const TemplateNode& node, Entity& entity, const Template& owner, Scope& scope,
                                      bool overrideExisting) {
  for (const auto& declared : node.components) {
    Component* component = nullptr;
    if (overrideExisting) {
      // The first component of the same class takes the override; without one, the declaration
      // adds a new component to the instance.
      for (const auto& c : entity.Components()) {
        if (c->Info() == declared.info) {
          component = c.get();
          break;
        }
      }
    }
    if (!component) {
      auto made = declared.info->Create();
      if (!made) throw DataError(owner.File(), declared.line, declared.info->Name(), "this component cannot be placed by a template");
      component = made.get();
      if (declared.enabled) component->SetEnabled(*declared.enabled);
      // Values are set before Attach, so the entity receives a component that already holds them.
      for (const auto& f : declared.fields) {
        if (f.field->kind == FieldEntry::Kind::Value) f.field->parse(*component, f.text);
      }
      entity.Attach(std::move(made));
    } else {
      if (declared.enabled) component->SetEnabled(*declared.enabled);
      for (const auto& f : declared.fields) {
        if (f.field->kind == FieldEntry::Kind::Value) f.field->parse(*component, f.text);
      }
    }
    for (const auto& f : declared.fields) {
      // The queue points into the template's own declarations, so the template must stay alive and
      // unmoved until ResolveReferences is done.
      if (f.field->kind != FieldEntry::Kind::Value) references_.push_back({component, &f, &scope, &owner});
    }
  }
}

void TemplateBuilder::ResolveReferences() {
  // Queue order matters: an override's reference was queued after the nested one for the same
  // field, so its assign runs later.
  for (const auto& ref : references_) {
    std::vector<Entity*> targets;
    for (const auto& path : SplitList(ref.assignment->text)) {
      Entity* target = ref.scope->Resolve(path);
      if (!target)
        throw DataError(ref.owner->File(), ref.assignment->line, ref.assignment->field->name,
                        "no entity at '" + path + "'");
      targets.push_back(target);
    }
    if (!ref.assignment->field->assign(*ref.component, targets))
      throw DataError(ref.owner->File(), ref.assignment->line, ref.assignment->field->name,
                      "the entity referred to lacks the component this field needs");
  }
  references_.clear();
}

}  // namespace lh
