#pragma once
// A world on the small fixture store next to these tests, with a probe component that records
// every hook it receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace lh::test {

/// Every hook call of every probe, as "label:Hook".
std::vector<std::string>& ProbeLog();

class Probe : public Component {
 public:
  std::string label;
  float speed = 0;
  Handle<Entity> target;
  std::vector<Handle<Entity>> targets;
  Handle<Probe> other;
  int touches = 0;
  float lastFreeze = 0;

  static void Describe(ClassInfo<Probe>& c);
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnAppPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
  void OnAppQuit() override { Record("Quit"); }
  void OnTouchIn() { ++touches; }
  void GetFreeze(float seconds) { lastFreeze = seconds; }

 private:
  void Record(const char* hook) { ProbeLog().push_back(label + ":" + hook); }
};

/// Marks its entity to survive scene loads.
class Keeper : public Component {
 public:
  static void Describe(ClassInfo<Keeper>&) {}
  void Awake() override { GetEntity().KeepOnSceneLoad(); }
};

std::filesystem::path FixtureFolder();

class CoreTest : public ::testing::Test {
 protected:
  CoreTest();
  ~CoreTest() override;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0 / 60.0);
  }
  /// The probe log entries of one frame, with "Update" and "LateUpdate" left out when asked.
  static std::vector<std::string> TakeLog();

  ComponentRegistry registry;
  std::unique_ptr<World> world;
};

}  // namespace lh::test
