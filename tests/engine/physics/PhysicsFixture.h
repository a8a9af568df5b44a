#pragma once
// A world with physics on a small resource store written to a temporary folder, and a probe that
// records every contact its entity hears.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

/// Records "receiver contact other" / "receiver trigger other"; `onEnter` runs after recording.
class ContactProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void(ContactProbe& self, Entity& other)> onEnter;

  static void Describe(ClassInfo<ContactProbe>&) {}
  void OnContactEnter(Entity& other) override { Record("contact", other); }
  void OnTriggerEnter(Entity& other) override { Record("trigger", other); }

 private:
  void Record(const char* kind, Entity& other);
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  PhysicsTest();
  ~PhysicsTest() override;

  /// An entity at world `center` with a collider of `size` (its own units) and a probe.
  Entity& Box(const std::string& name, Vec2 center, Vec2 size, int layer = 0, Entity* parent = nullptr);
  BoxCollider& ColliderOf(Entity& e) { return *e.GetComponent<BoxCollider>(); }
  void Step(int frames = 1);
  /// The contacts heard since the last call, in the order they were heard.
  std::vector<std::string> TakeLog();
  static std::vector<std::string> Names(const std::vector<BoxCollider*>& hits);

  TempFolder store;
  ComponentRegistry registry;
  std::vector<std::string> log;
  std::unique_ptr<World> world;
  PhysicsWorld* physics = nullptr;
};

}  // namespace lh::test
