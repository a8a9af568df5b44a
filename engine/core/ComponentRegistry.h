#pragma once
// The list of component classes templates may name. Each subsystem has one function that adds its
// classes (RegisterBattleComponents and so on), called from one place at start-up; nothing registers
// itself statically.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ClassInfo.h"

namespace lh {

class ComponentRegistry {
 public:
  /// Adds class T under `name`; T declares its table in `static void Describe(ClassInfo<T>&)`.
  template <class T>
  void Add(const std::string& name) {
    auto info = std::make_unique<ClassInfo<T>>(name);
    T::Describe(*info);
    Insert(std::move(info));
  }

  const ClassInfoBase* Find(std::string_view name) const;
  const ClassInfoBase* Find(std::type_index type) const;
  size_t Size() const { return byName_.size(); }

 private:
  void Insert(std::unique_ptr<ClassInfoBase> info);

  std::unordered_map<std::string, std::unique_ptr<ClassInfoBase>> byName_;
  std::unordered_map<std::type_index, const ClassInfoBase*> byType_;
};

/// Adds the engine's own components (colliders, renderers, widgets, ...). Defined by the engine.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace lh
