/*
 * Builds a world with physics over a small resource store, which is written to disk first because
 * the world's options point at that folder. Test bodies place entities with Box, advance the world
 * with Step and collect what was heard with TakeLog. The probes made by Box all append to one
 * shared log, so its entries keep the order in which callbacks ran across entities.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <fstream>

namespace lh::test {
namespace fs = std::filesystem;
namespace {

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

void ContactProbe::Record(const char* kind, Entity& other) {
  // Logged before onEnter runs, so the entry stands even when the callback destroys one of the two
  // entities.
  if (log) log->push_back(GetEntity().Name() + " " + kind + " " + other.Name());
  if (onEnter) onEnter(*this, other);
}

PhysicsTest::PhysicsTest() {
  Write(store.Path() / "Scenes/BuildSettings.xml", "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>");
  Write(store.Path() / "Scenes/Empty.xml", "<Scene/>");
  Write(store.Path() / "Templates/Coin.xml",
        "<Entity name=\"Coin\">\n"
        "  <BoxCollider size=\"20 10\" offset=\"0 5\" isTrigger=\"true\"/>\n"
        "  <Rigidbody mass=\"2\" gravityScale=\"0.5\" velocity=\"0 3\"/>\n"
        "</Entity>\n");
  Write(store.Path() / "Templates/Weightless.xml", "<Entity name=\"Weightless\"><Rigidbody mass=\"0\"/></Entity>\n");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<ContactProbe>("ContactProbe");
  WorldOptions options;
  options.resources = store.Path();
  world = std::make_unique<World>(registry, options);
  physics = &world->AddSystem<PhysicsWorld>();
}

// The probes hold raw pointers to log, so the world goes first, while log, registry and the store
// folder still exist.
PhysicsTest::~PhysicsTest() { world.reset(); }

Entity& PhysicsTest::Box(const std::string& name, Vec2 center, Vec2 size, int layer, Entity* parent) {
  Entity& e = world->CreateEntity(name, parent);
  e.SetLayer(layer);
  e.SetPosition(center);
  e.AddComponent<BoxCollider>().SetSize(size);
  e.AddComponent<ContactProbe>().log = &log;
  return e;
}

void PhysicsTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) world->Step(kFrame);
}

std::vector<std::string> PhysicsTest::TakeLog() {
  std::vector<std::string> taken;
  // Swapping with an empty vector clears log, so the next call returns newer entries only.
  taken.swap(log);
  return taken;
}

std::vector<std::string> PhysicsTest::Names(const std::vector<BoxCollider*>& hits) {
  std::vector<std::string> names;
  for (BoxCollider* c : hits) names.push_back(c->GetEntity().Name());
  return names;
}

}  // namespace lh::test
