/*
 * Loads templates and scenes from XML on first request, keeps them by resource path, and checks
 * them before handing them out. Load parses the text into nodes, stores the result, then checks
 * the reference paths against a tree of names, which loads the nested templates in turn. Bad data
 * raises DataError and leaves no entry for that path, while a missing file is remembered as null.
 * The builder relies on these checks when it later applies the same texts to real components.
 */
#include "engine/core/TemplateCache.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataError.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/XmlDocument.h"

namespace lh {
namespace {

constexpr std::string_view kTemplateFolder = "Templates/";
constexpr std::string_view kSceneFolder = "Scenes/";

// Names of the entity tree a template builds, for checking reference paths before anything exists.
struct NameTree {
  std::string name;
  std::vector<NameTree> children;

  // Walks one segment per turn, skipping empty ones and ".". For "./HealthBar/Fill" the first turn
  // stays here, the second moves to HealthBar, the third to Fill. An empty path yields the
  // starting node, and among siblings of equal name the first wins.
  const NameTree* Find(std::string_view path) const {
    const NameTree* at = this;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      const NameTree* next = nullptr;
      for (const auto& c : at->children) {
        if (c.name == part) {
          next = &c;
          break;
        }
      }
      if (!next) return nullptr;
      at = next;
    }
    return at;
  }
};

class Parser {
 public:
  Parser(const XmlDocument& xml, const ComponentRegistry& registry, const Layers& layers)
      : xml_(xml), registry_(registry), layers_(layers) {}

  // Attributes that are not written stay unset in the node, which is how the builder tells an
  // override from a value to leave alone. Child elements are parsed recursively.
  TemplateNode Node(const pugi::xml_node& element) {
    TemplateNode node;
    node.line = xml_.LineOf(element);
    const std::string_view kind = element.name();
    node.isInstance = kind == "Instance";
    if (!node.isInstance && kind != "Entity") xml_.Fail(element, std::string(kind), "expected <Entity> or <Instance>");

    for (const auto& attr : element.attributes()) {
      const std::string_view key = attr.name();
      const std::string_view value = attr.value();
      if (key == "name") {
        node.name = std::string(value);
      } else if (key == "tag") {
        node.tag = std::string(value);
      } else if (key == "layer") {
        const int layer = layers_.IndexOf(value);
        if (layer < 0) xml_.Fail(element, "layer", "unknown layer " + Echo(value));
        node.layer = layer;
      } else if (key == "active") {
        node.active = Parse<bool>(element, key, value);
      } else if (key == "position") {
        node.position = Parse<Vec2>(element, key, value);
      } else if (key == "scale") {
        node.scale = Parse<Vec2>(element, key, value);
      } else if (key == "rotation") {
        node.rotation = Parse<float>(element, key, value);
      } else if (key == "template" && node.isInstance) {
        node.templatePath = std::string(value);
      } else {
        xml_.Fail(element, std::string(key), "unknown attribute of <" + std::string(kind) + ">");
      }
    }
    // Catches both an absent attribute and an empty one, since each leaves the path empty.
    if (node.isInstance && node.templatePath.empty()) xml_.Fail(element, "template", "missing");

    for (const auto& child : element.children()) {
      // Comments and text between the elements are nodes too and must not be taken for components.
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = child.name();
      if (name == "Entity" || name == "Instance") {
        node.children.push_back(Node(child));
      } else {
        node.components.push_back(Component(child));
      }
    }
    return node;
  }

 private:
  template <class T>
  T Parse(const pugi::xml_node& element, std::string_view key, std::string_view value) {
    T v{};
    if (!FieldCodec<T>::Parse(value, v)) xml_.Fail(element, std::string(key), "bad value " + Echo(value));
    return v;
  }

  ComponentDeclaration Component(const pugi::xml_node& element) {
    ComponentDeclaration declared;
    declared.line = xml_.LineOf(element);
    declared.info = registry_.Find(std::string_view(element.name()));
    if (!declared.info) xml_.Fail(element, element.name(), "unknown component");
    if (element.first_child().type() == pugi::node_element)
      xml_.Fail(element.first_child(), element.first_child().name(), "a component holds no elements");
    for (const auto& attr : element.attributes()) {
      if (std::string_view(attr.name()) == "enabled") {
        declared.enabled = Parse<bool>(element, "enabled", attr.value());
        continue;
      }
      const FieldEntry* field = declared.info->FindField(attr.name());
      if (!field) xml_.Fail(element, attr.name(), "unknown field of " + declared.info->Name());
      if (field->kind == FieldEntry::Kind::Value) {
        // Check the text once with a scratch component, so a bad number fails at load, not at use.
        auto scratch = declared.info->Create();
        // A class whose Create gives null gets no check here; the builder refuses to place such a
        // component.
        if (scratch && !field->parse(*scratch, attr.value()))
          xml_.Fail(element, attr.name(), "bad value " + Echo(attr.value()));
      }
      // The text is copied, so it outlives the XML document. The line is that of the component
      // element, shared by all its fields.
      declared.fields.push_back({field, attr.value(), declared.line});
    }
    return declared;
  }

  const XmlDocument& xml_;
  const ComponentRegistry& registry_;
  const Layers& layers_;
};

}  // namespace

TemplateCache::TemplateCache(const Resources& resources, const ComponentRegistry& registry, const Layers& layers)
    : resources_(resources), registry_(registry), layers_(layers) {}

TemplateCache::~TemplateCache() = default;

const Template* TemplateCache::FindTemplate(std::string_view path) {
  return Load(std::string(kTemplateFolder) + std::string(path), false, true);
}

const Template* TemplateCache::FindScene(std::string_view name) {
  return Load(std::string(kSceneFolder) + std::string(name), true, true);
}

bool TemplateCache::TemplateExists(std::string_view path) const {
  return resources_.Exists(std::string(kTemplateFolder) + std::string(path), ".xml");
}

// Missing paths are cached as null, so a file added later is not noticed and the warning appears
// at most once per path. Returned pointers stay good while the entry exists, because the cache
// owns each template through its own pointer.
const Template* TemplateCache::Load(const std::string& resourcePath, bool isScene, bool warnIfMissing) {
  if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second.get();
  const auto text = resources_.ReadText(resourcePath);
  if (!text) {
    if (warnIfMissing) Log::Warning("no template at " + resourcePath);
    cache_[resourcePath] = nullptr;
    return nullptr;
  }
  auto parsed = Parse(resourcePath, isScene, *text);
  const Template* result = parsed.get();
  // Stored before the check so that templates which instance each other find this entry instead of
  // loading one another without end.
  cache_[resourcePath] = std::move(parsed);
  try {
    CheckReferences(*result);
  } catch (...) {
    // Without this, the next request would hit the cache and return a template that failed its
    // check.
    cache_.erase(resourcePath);
    throw;
  }
  return result;
}

std::unique_ptr<Template> TemplateCache::Parse(const std::string& resourcePath, bool isScene,
                                               const std::string& text) const {
  XmlDocument xml(resources_.FileOf(resourcePath, ".xml").string(), text);
  auto t = std::make_unique<Template>();
  t->path_ = resourcePath;
  t->file_ = xml.File();
  t->isScene_ = isScene;
  Parser parser(xml, registry_, layers_);
  const auto root = xml.Root();
  const std::string_view rootName = root.name();
  if (isScene) {
    if (rootName != "Scene") xml.Fail(root, rootName.data(), "a scene file has the root element <Scene>");
    for (const auto& child : root.children()) {
      if (child.type() == pugi::node_element) t->roots_.push_back(parser.Node(child));
    }
  } else {
    if (rootName != "Entity") xml.Fail(root, rootName.data(), "a template file has the root element <Entity>");
    // A template that is not a scene thus has exactly one root, which the calls to Roots().front()
    // depend on.
    t->roots_.push_back(parser.Node(root));
  }
  return t;
}

// Works in two passes: first the names of the fully expanded tree, then each reference path of
// this template looked up in it. References inside a nested template are not repeated here, as
// loading that template checked them against its own root.
void TemplateCache::CheckReferences(const Template& t) {
  // Build the names of the tree, expanding nested templates (which checks them too).
  std::vector<const Template*> expanding{&t};
  std::function<NameTree(const TemplateNode&)> names = [&](const TemplateNode& node) {
    NameTree tree;
    if (node.isInstance) {
      const Template* nested = Load(std::string(kTemplateFolder) + node.templatePath, false, false);
      if (!nested) throw DataError(t.File(), node.line, "template", "no template at " + node.templatePath);
      // Say A instances B and B instances A. Loading A loads B, whose check starts with expanding
      // = [B]. It finds A in the cache, giving [B, A], and on expanding A meets B again, so it
      // throws.
      if (std::find(expanding.begin(), expanding.end(), nested) != expanding.end())
        throw DataError(t.File(), node.line, "template", node.templatePath + " instances itself");
      expanding.push_back(nested);
      tree = names(nested->Roots().front());
      // Only the current chain is kept, so two siblings may instance the same template.
      expanding.pop_back();
    } else {
      tree.name = "Entity";
    }
    // The instance's own name replaces the nested root's, and its children come after the nested
    // ones, matching the order in which the builder applies them.
    if (node.name) tree.name = *node.name;
    for (const auto& child : node.children) tree.children.push_back(names(child));
    return tree;
  };
  NameTree top;
  for (const auto& root : t.Roots()) top.children.push_back(names(root));
  // In a scene, paths start at a nameless node above the roots, so the first segment names a root.
  // In a template they start at the root itself, whose name is not part of the path.
  const NameTree* scope = t.IsScene() ? &top : &top.children.front();

  std::function<void(const TemplateNode&)> check = [&](const TemplateNode& node) {
    for (const auto& component : node.components) {
      for (const auto& f : component.fields) {
        if (f.field->kind == FieldEntry::Kind::Value) continue;
        for (const auto& path : SplitList(f.text)) {
          if (!scope->Find(path))
            throw DataError(t.File(), f.line, f.field->name, "no entity at '" + path + "' in this template");
        }
      }
    }
    // Children written under an instance belong to this template, so they are checked in its
    // scope.
    for (const auto& child : node.children) check(child);
  };
  for (const auto& root : t.Roots()) check(root);
}

// Gathers DataErrors instead of stopping at the first; other exceptions pass through. A broken
// nested template is reported for itself and again for each template that instances it, because
// failed entries are not kept. What loads well stays cached.
std::vector<DataError> TemplateCache::CheckAll() {
  std::vector<DataError> problems;
  auto checkFolder = [&](std::string_view folder, bool isScene) {
    // Drops the trailing slash for the listing: "Templates/" has 10 characters, and the first 9
    // give "Templates". The listed paths go to Load as they are, so they must include the folder.
    for (const auto& path : resources_.ListTree(folder.substr(0, folder.size() - 1), ".xml")) {
      if (isScene && path == "Scenes/BuildSettings") continue;
      try {
        Load(path, isScene, true);
      } catch (const DataError& e) {
        problems.push_back(e);
      }
    }
  };
  checkFolder(kTemplateFolder, false);
  checkFolder(kSceneFolder, true);
  return problems;
}

}  // namespace lh
