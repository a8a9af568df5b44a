#pragma once
// The reflection table of a component class: the fields a template may set and the messages the
// class answers, declared once next to the members (see Describe in each component).
//
//   static void Describe(ClassInfo<GoldDrop>& c) {
//     c.Field("goldValue", &GoldDrop::goldValue);
//     c.Message("OnTouchIn", &GoldDrop::OnTouchIn);
//   }
//
// A variant declares its base's entries with `c.Inherit<Base>()` and then its own.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;

namespace detail {
template <class T>
struct HandleTarget {
  static constexpr bool isHandle = false;
};
template <class T>
struct HandleTarget<Handle<T>> {
  static constexpr bool isHandle = true;
  using Type = T;
};
template <class T>
struct HandleList {
  static constexpr bool isList = false;
};
template <class T>
struct HandleList<std::vector<Handle<T>>> {
  static constexpr bool isList = true;
  using Type = T;
};
/// The handle a reference field gets for `target`: the entity itself, or its component of type T.
template <class T>
Handle<T> HandleFor(Entity* target);
}  // namespace detail

struct FieldEntry {
  enum class Kind { Value, Reference, ReferenceList };
  std::string name;
  Kind kind = Kind::Value;
  /// Value fields: parses the text into the member; false when the text is not a valid value.
  std::function<bool(Component&, std::string_view)> parse;
  /// Reference fields: assigns the resolved targets; false when a target lacks the wanted component.
  std::function<bool(Component&, const std::vector<Entity*>&)> assign;
};

struct MessageEntry {
  std::string name;
  /// Type of the argument the handler takes, or void.
  std::type_index argument = typeid(void);
  std::function<void(Component&, const std::any*)> call;
};

class ClassInfoBase {
 public:
  virtual ~ClassInfoBase() = default;

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  /// The last entry of that name (a variant's own entry overrides an inherited one).
  const FieldEntry* FindField(std::string_view name) const;
  const MessageEntry* FindMessage(std::string_view name) const;
  const std::vector<FieldEntry>& Fields() const { return fields_; }
  const std::vector<MessageEntry>& Messages() const { return messages_; }
  std::unique_ptr<Component> Create() const { return factory_(); }

  /// Which per-frame hooks the class (or a base below Component) overrides; the world calls only
  /// those. A class the registry does not know is assumed to override them all.
  struct Hooks {
    bool start = true;
    bool update = true;
    bool lateUpdate = true;
  };
  const Hooks& Overrides() const { return hooks_; }

 protected:
  ClassInfoBase(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  std::string name_;
  std::type_index type_;
  std::vector<FieldEntry> fields_;
  std::vector<MessageEntry> messages_;
  std::function<std::unique_ptr<Component>()> factory_;
  Hooks hooks_;

  template <class U>
  friend class ClassInfo;
};

template <class T>
class ClassInfo : public ClassInfoBase {
 public:
  explicit ClassInfo(std::string name) : ClassInfoBase(std::move(name), typeid(T)) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      factory_ = [] { return std::make_unique<T>(); };
    }
    // `&T::Update` names Component::Update (and has its type) exactly when no class between
    // Component and T overrides it.
    using Hook = void (Component::*)();
    hooks_.start = !std::is_same_v<decltype(&T::Start), Hook>;
    hooks_.update = !std::is_same_v<decltype(&T::Update), Hook>;
    hooks_.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
  }

  /// A member that templates may set by `name`.
  template <class C, class M>
    requires std::is_base_of_v<C, T>
  ClassInfo& Field(std::string name, M C::*member) {
    FieldEntry e;
    e.name = std::move(name);
    if constexpr (detail::HandleTarget<M>::isHandle) {
      using Target = typename detail::HandleTarget<M>::Type;
      e.kind = FieldEntry::Kind::Reference;
      e.assign = [member](Component& c, const std::vector<Entity*>& targets) {
        auto handle = detail::HandleFor<Target>(targets.empty() ? nullptr : targets.front());
        if (!targets.empty() && targets.front() && !handle) return false;
        static_cast<C&>(c).*member = handle;
        return true;
      };
    } else if constexpr (detail::HandleList<M>::isList) {
      using Target = typename detail::HandleList<M>::Type;
      e.kind = FieldEntry::Kind::ReferenceList;
      e.assign = [member](Component& c, const std::vector<Entity*>& targets) {
        M list;
        for (Entity* t : targets) {
          auto handle = detail::HandleFor<Target>(t);
          if (!handle) return false;
          list.push_back(handle);
        }
        static_cast<C&>(c).*member = std::move(list);
        return true;
      };
    } else {
      static_assert(ParsableField<M>, "field type has no text codec");
      e.parse = [member](Component& c, std::string_view text) {
        return FieldCodec<M>::Parse(text, static_cast<C&>(c).*member);
      };
    }
    fields_.push_back(std::move(e));
    return *this;
  }

  /// A message without argument; it also answers a message sent with one (the argument is ignored).
  template <class C>
    requires std::is_base_of_v<C, T>
  ClassInfo& Message(std::string name, void (C::*handler)()) {
    messages_.push_back({std::move(name), typeid(void),
                         [handler](Component& c, const std::any*) { (static_cast<C&>(c).*handler)(); }});
    return *this;
  }

  /// A message taking one argument of type A.
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  ClassInfo& Message(std::string name, void (C::*handler)(A)) {
    using Arg = std::decay_t<A>;
    messages_.push_back({std::move(name), typeid(Arg), [handler](Component& c, const std::any* arg) {
                           (static_cast<C&>(c).*handler)(std::any_cast<const Arg&>(*arg));
                         }});
    return *this;
  }

  /// Copies the fields and messages of a base class (its Describe is called on a table of its own).
  template <class Base>
    requires std::is_base_of_v<Base, T>
  ClassInfo& Inherit() {
    ClassInfo<Base> base(name_);
    Base::Describe(base);
    fields_.insert(fields_.end(), base.fields_.begin(), base.fields_.end());
    messages_.insert(messages_.end(), base.messages_.begin(), base.messages_.end());
    return *this;
  }
};

}  // namespace lh

#include "engine/core/Entity.h"

namespace lh::detail {
template <class T>
Handle<T> HandleFor(Entity* target) {
  if (!target) return {};
  if constexpr (std::is_same_v<T, Entity>) {
    return Handle<Entity>(target);
  } else {
    return Handle<T>(target->GetComponent<T>());
  }
}
}  // namespace lh::detail
