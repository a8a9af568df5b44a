#pragma once
// A world with the engine's real UI parts (physics for the touch areas, tweens, input, rendering,
// the UI event system) on the shipped resources, a "UI Root" scaled to virtual pixels with an event
// camera, and a probe that records the button messages it receives. Widgets are built from template
// text, as the game's templates build them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace lh::test {

/// Answers "Pressed" (with the pressed button) and "Plain" (without), recording "Pressed:<name>"
/// and "Plain".
class ClickProbe : public Component {
 public:
  std::vector<std::string> heard;
  static void Describe(ClassInfo<ClickProbe>& c);
  void Pressed(Entity* button) { heard.push_back("Pressed:" + (button ? button->Name() : std::string("?"))); }
  void Plain() { heard.push_back("Plain"); }
};

class UiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  UiTest();
  ~UiTest() override;

  /// Builds the template text (one <Entity> root) under `parent` (the UI root when null), the new
  /// tree on the parent's layer.
  Entity& Build(const std::string& xml, Entity* parent = nullptr);
  void Step(int frames = 1);
  void RunFor(double seconds);

  /// The virtual pixel (0,0 top-left) over the UI root's local point `local`.
  static Vec2 VirtualOf(Vec2 local) { return {640 + local.x, 360 - local.y}; }
  /// A press at `from`, moving to `to` over `moves` frames, released there (UI root's local units).
  void Drag(Vec2 from, Vec2 to, int moves = 4);
  void Tap(Vec2 at) { Drag(at, at, 0); }

  ComponentRegistry registry;
  std::unique_ptr<World> world;
  Entity* root = nullptr;

 private:
  std::vector<std::unique_ptr<Template>> templates_;
};

}  // namespace lh::test
