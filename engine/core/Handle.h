#pragma once
// Weak references to entities and components. Every engine object carries a life token; a handle
// holds a weak reference to that token and reads as empty the moment the object is destroyed
// (even while its memory waits for the end-of-frame sweep). Registry slots, references between
// characters and anything kept across frames use handles, never raw pointers.

#include <cstddef>
#include <memory>

#include "engine/core/ObjectArena.h"

namespace lh {

/// Base of every object a handle can point at.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Entities and components live in the arenas of their size, side by side with the others of their
  // kind (see ObjectArena).
  static void* operator new(std::size_t size) { return ObjectArena::Allocate(size); }
  static void operator delete(void* place, std::size_t size) noexcept { ObjectArena::Release(place, size); }

  /// False from the moment the object is destroyed (deferred or not).
  bool IsAlive() const { return life_ != nullptr; }
  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  /// Ends the object's life as far as handles can see; the memory is released later.
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  /// `target` must derive from Object (checked where the type is complete).
  template <class U>
  Handle(U* target) : ptr_(target) {
    if (target) token_ = static_cast<const Object*>(target)->LifeToken();
  }

  /// The target, or null once it is destroyed.
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace lh
