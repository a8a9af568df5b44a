/*
 * Sets up a world of real engine systems, grows entity trees in it from template text, and plays
 * pointer scripts against it. The constructor registers the components first, then creates the
 * world and its systems, then builds the UI root that later Build calls use as default parent.
 * Drag turns a gesture into events timed on the world's real-time clock and steps frames until
 * they are used up, so a test gets control back only after the release.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/TemplateCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

void ClickProbe::Describe(ClassInfo<ClickProbe>& c) {
  c.Message("Pressed", &ClickProbe::Pressed);
  c.Message("Plain", &ClickProbe::Plain);
}

UiTest::UiTest() {
  RegisterEngineComponents(registry);
  registry.Add<ClickProbe>("ClickProbe");
  WorldOptions options;
  options.resources = ResourceFolder();
  world = std::make_unique<World>(registry, options);
  world->AddSystem<SpriteStore>(world->GetResources());
  world->AddSystem<PhysicsWorld>();
  world->AddSystem<TweenSystem>(world->GetTime());
  world->AddSystem<InputSystem>(*world, false);
  world->AddSystem<RenderSystem>(*world);
  world->AddSystem<UiEventSystem>(*world);
  // root is still null here, so Build places this tree straight in the world. The scale is 1/360,
  // which makes one world unit 360 virtual pixels.
  root = &Build(R"(<Entity name="UI Root" layer="UI" scale="0.0027777778 0.0027777778">
      <Entity name="Camera"><Camera depth="2" cullingMask="UI"/><EventCamera/></Entity>
    </Entity>)");
  Step();
}

// Members would otherwise go in reverse order, templates_ before world. The reset ends the world
// while the templates its entities were built from still exist.
UiTest::~UiTest() { world.reset(); }

Entity& UiTest::Build(const std::string& xml, Entity* parent) {
  // The count before the push makes each template name unique within a test: Widget0 is the UI
  // root, Widget1 the first tree after it.
  templates_.push_back(world->Templates().ParseText("Templates/Test/Widget" + std::to_string(templates_.size()), false, xml));
  Entity* made = parent || root ? InstantiateAsChild(parent ? *parent : *root, *templates_.back())
                                : world->Instantiate(*templates_.back());
  EXPECT_NE(made, nullptr);
  return *made;
}

void UiTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) world->Step(kFrame);
}

// Adding 0.5 rounds to the nearest frame, so 0.25 s gives 15 frames even if the division falls
// just short of 15.
void UiTest::RunFor(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

void UiTest::Drag(Vec2 from, Vec2 to, int moves) {
  const double now = world->GetTime().RealTimeSinceStartup();
  std::vector<InputEvent> script{{now, InputEvent::Kind::Down, VirtualOf(from), {}}};
  for (int i = 1; i <= moves; ++i) {
    const Vec2 at = from + (to - from) * (float(i) / float(moves));
    script.push_back({now + (i + 1) * kFrame, InputEvent::Kind::Move, VirtualOf(at), {}});
  }
  // The last move already reached the end point, so the release comes one frame later without a
  // jump. With 0 moves it comes two frames after the press.
  script.push_back({now + (moves + 2) * kFrame, InputEvent::Kind::Up, VirtualOf(to), {}});
  auto* input = world->GetSystem<InputSystem>();
  input->Replay(std::move(script));
  while (input->PendingScriptEvents() > 0) Step();
  Step();
}

}  // namespace lh::test
