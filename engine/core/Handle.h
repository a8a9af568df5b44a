#pragma once
// Weak references to entities and components. Every engine object holds a life in the life table;
// a handle remembers it and reads as empty the moment the object is destroyed (even while its
// memory waits for the end-of-frame sweep). Registry slots, references between
// characters and anything kept across frames use handles, never raw pointers.

#include <cstddef>

#include "engine/core/LifeTable.h"
#include "engine/core/ObjectArena.h"

namespace lh {

/// Base of every object a handle can point at.
class Object {
 public:
  Object() : life_(LifeTable::Begin()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { EndLife(); }

  // Entities and components live in the arenas of their size, side by side with the others of their
  // kind (see ObjectArena).
  static void* operator new(std::size_t size) { return ObjectArena::Allocate(size); }
  static void operator delete(void* place, std::size_t size) noexcept { ObjectArena::Release(place, size); }

  /// False from the moment the object is destroyed (deferred or not).
  bool IsAlive() const { return life_.count != ObjectLife::kNone; }
  /// The object's life, for whoever must know later whether it still lives (none once it ended).
  ObjectLife Life() const { return life_; }

 protected:
  /// Ends the object's life as far as handles can see; the memory is released later.
  void EndLife() {
    LifeTable::End(life_);
    life_ = ObjectLife{};
  }

 private:
  ObjectLife life_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  /// `target` must derive from Object (checked where the type is complete).
  template <class U>
  Handle(U* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->Life();
  }

  /// The target, or null once it is destroyed.
  T* Get() const { return life_.Current() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  ObjectLife life_;
};

}  // namespace lh
