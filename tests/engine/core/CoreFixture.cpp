/*
 * Every probe appends to one log shared by the whole process, which tests drain to compare hook
 * orders, and each test gets a new world on the fixture folder.
 */
#include "tests/engine/core/CoreFixture.h"

namespace lh::test {

std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

void Probe::Describe(ClassInfo<Probe>& c) {
  c.Field("label", &Probe::label);
  c.Field("speed", &Probe::speed);
  c.Field("target", &Probe::target);
  c.Field("targets", &Probe::targets);
  c.Field("other", &Probe::other);
  c.Message("OnTouchIn", &Probe::OnTouchIn);
  c.Message("GetFreeze", &Probe::GetFreeze);
}

std::filesystem::path FixtureFolder() { return std::filesystem::path(__FILE__).parent_path() / "fixture"; }

CoreTest::CoreTest() {
  registry.Add<Probe>("Probe");
  registry.Add<Keeper>("Keeper");
  // The log outlives each test, so entries left by an earlier world are dropped here.
  ProbeLog().clear();
  WorldOptions options;
  options.resources = FixtureFolder();
  world = std::make_unique<World>(registry, options);
}

CoreTest::~CoreTest() { world.reset(); }

std::vector<std::string> CoreTest::TakeLog() {
  std::vector<std::string> log;
  // Swapping also empties the shared log, so each call returns only what came since the last.
  log.swap(ProbeLog());
  return log;
}

}  // namespace lh::test
