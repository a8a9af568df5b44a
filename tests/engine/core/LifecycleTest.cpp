// The order of the component hooks, activation, and deferred versus immediate destruction.

#include "tests/engine/core/CoreFixture.h"

namespace lh::test {
namespace {

using Log = std::vector<std::string>;

// Adds a probe whose first logged hook already carries its label. The entity ends with the active
// flag it came with, so on an inactive entity the probe stays unwoken.
Probe& AddProbe(Entity& e, const std::string& label) {
  // Built inactive so the label is set before Awake.
  const bool wasActive = e.ActiveSelf();
  // Components already on an active entity go through OnDisable and OnEnable here as well, so a
  // second probe added this way leaves extra log entries.
  e.SetActive(false);
  auto& p = e.AddComponent<Probe>();
  p.label = label;
  e.SetActive(wasActive);
  return p;
}

TEST_F(CoreTest, HooksRunInTheDocumentedOrder) {
  Entity& e = world->CreateEntity("e");
  AddProbe(e, "p");
  // Awake and OnEnable run as soon as the entity becomes active, with no frame needed, while Start
  // waits for the first Step.
  EXPECT_EQ(TakeLog(), (Log{"p:Awake", "p:OnEnable"}));
  Step();
  EXPECT_EQ(TakeLog(), (Log{"p:Start", "p:Update", "p:LateUpdate"}));
  Step();
  EXPECT_EQ(TakeLog(), (Log{"p:Update", "p:LateUpdate"}));
  world->NotifyAppPause(true);
  world->NotifyAppPause(false);
  world->NotifyAppQuit();
  EXPECT_EQ(TakeLog(), (Log{"p:Pause", "p:Resume", "p:Quit"}));
  world->Destroy(e);
  EXPECT_TRUE(TakeLog().empty()) << "destruction waits for the end of the frame";
  Step();
  // The frame that removes the entity logs no Update, since the probe already counts as gone when
  // the frame begins.
  EXPECT_EQ(TakeLog(), (Log{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(CoreTest, InactiveEntityWakesOnFirstActivationOnly) {
  Entity& parent = world->CreateEntity("parent");
  Entity& child = world->CreateEntity("child", &parent);
  parent.SetActive(false);
  // The label can be set after adding here, because the inactive parent holds Awake back.
  auto& p = child.AddComponent<Probe>();
  p.label = "c";
  EXPECT_TRUE(TakeLog().empty()) << "no Awake while an ancestor is inactive";
  Step();
  EXPECT_TRUE(TakeLog().empty());
  parent.SetActive(true);
  Step();
  // All five entries come from one activation and one frame, in this order.
  EXPECT_EQ(TakeLog(), (Log{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // Switching off and on without a frame between still runs both hooks at once.
  EXPECT_EQ(TakeLog(), (Log{"c:OnDisable", "c:OnEnable"})) << "Awake and Start run once in a lifetime";
  p.SetEnabled(false);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"c:OnDisable"})) << "a disabled component gets no frames";
}

// The spawner adds its probe from inside Update, so the frame is already running when the new
// component appears. The done flag keeps it to one probe.
TEST_F(CoreTest, ComponentAddedDuringAFrameStartsNextFrame) {
  struct Spawner : Component {
    static void Describe(ClassInfo<Spawner>&) {}
    void Update() override {
      if (done) return;
      done = true;
      auto& p = GetEntity().AddComponent<Probe>();
      p.label = "late";
    }
    bool done = false;
  };
  Entity& e = world->CreateEntity("e");
  e.AddComponent<Spawner>();
  Step();
  auto log = TakeLog();
  // Only Start and Update are counted, because the label is set after AddComponent returns and an
  // earlier hook might be logged without it.
  EXPECT_EQ(std::count(log.begin(), log.end(), "late:Start"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late:Update"), 0);
  Step();
  log = TakeLog();
  // The first frame's entries were already taken, so the front of the log is the first hook of the
  // second frame, and Start must come before Update.
  EXPECT_EQ(log.front(), "late:Start");
}

TEST_F(CoreTest, DestroyedEntityIsGoneForHandlesAndQueriesAtOnce) {
  Entity& e = world->CreateEntity("target");
  Entity& child = world->CreateEntity("child", &e);
  auto& probe = AddProbe(child, "c");
  Handle<Entity> handle(&e);
  Handle<Probe> probeHandle(&probe);
  // The count covers the target and its child. It stays the same right after Destroy and falls by
  // 2 once the frame ends, although lookups by name and by handle fail at once.
  const size_t before = world->EntityCount();
  world->Destroy(e);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probeHandle) << "components die with their entity";
  EXPECT_EQ(world->Find("target"), nullptr);
  EXPECT_EQ(world->Find("child"), nullptr);
  EXPECT_EQ(world->EntityCount(), before) << "memory goes at the end of the frame";
  Step();
  EXPECT_EQ(world->EntityCount(), before - 2);
}

TEST_F(CoreTest, DestroyNowRunsTheLastHooksImmediately) {
  Entity& e = world->CreateEntity("e");
  AddProbe(e, "p");
  // Drops the Awake and OnEnable entries, so the check below sees only the last hooks.
  TakeLog();
  world->DestroyNow(e);
  EXPECT_EQ(TakeLog(), (Log{"p:OnDisable", "p:OnDestroy"}));
  // No Step is run, so the entity must have left the world inside DestroyNow itself.
  EXPECT_EQ(world->EntityCount(), 0u);
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsEntity) {
  Entity& e = world->CreateEntity("e");
  auto& p = AddProbe(e, "p");
  Step();
  TakeLog();
  world->Destroy(p);
  // A destroyed component is hidden from queries at once, but its last hooks wait for the end of
  // the frame, just as with entities.
  EXPECT_EQ(e.GetComponent<Probe>(), nullptr);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"p:OnDisable", "p:OnDestroy"}));
  EXPECT_TRUE(e.Components().empty());
  EXPECT_NE(world->Find("e"), nullptr);
}

TEST_F(CoreTest, MessagesReachOnlyTheComponentsThatAnswer) {
  struct Mute : Component {
    static void Describe(ClassInfo<Mute>&) {}
  };
  registry.Add<Mute>("Mute");
  // The entity carries one component without handlers and two probes, which shows that a message
  // goes to each component that answers and not just to the first.
  Entity& e = world->CreateEntity("e");
  e.AddComponent<Mute>();
  auto& a = e.AddComponent<Probe>();
  auto& b = e.AddComponent<Probe>();
  e.SendMessage("OnTouchIn");
  e.SendMessage("NobodyAnswers");
  e.SendMessage("OnTouchIn", std::any(3));  // a handler without argument ignores the argument
  e.SendMessage("GetFreeze", std::any(2.0f));
  // The two OnTouchIn messages give 2 touches on each probe, and the name nobody handles adds
  // none.
  EXPECT_EQ(a.touches, 2);
  EXPECT_EQ(b.touches, 2);
  EXPECT_FLOAT_EQ(a.lastFreeze, 2.0f);
  e.SendMessage("GetFreeze", std::any(std::string("two")));  // wrong type: skipped with a warning
  // The value stays at 2 from the earlier message, so the handler was not run with a wrong or
  // default argument.
  EXPECT_FLOAT_EQ(b.lastFreeze, 2.0f);
}

TEST_F(CoreTest, TransformFollowsTheParentChain) {
  Entity& root = world->CreateEntity("root");
  root.SetLocalScale({2, 2});
  root.SetLocalPosition({10, 0});
  Entity& child = world->CreateEntity("child", &root);
  child.SetLocalPosition({5, 1});
  // The parent's scale applies to the local position before its own position is added: 10 + 2 * 5
  // = 20 and 0 + 2 * 1 = 2.
  EXPECT_EQ(child.Position(), (Vec2{20, 2}));
  child.SetPosition({0, 0});
  // Setting a world position solves the same sum backwards: (0 - 10) / 2 = -5.
  EXPECT_EQ(child.LocalPosition(), (Vec2{-5, 0}));
  Entity& other = world->CreateEntity("other");
  // The new parent has no scale or offset of its own, so keeping the world transform moves the old
  // parent's scale of 2 into the child's local scale.
  child.SetParent(&other, true);
  EXPECT_EQ(child.Position(), (Vec2{0, 0}));
  EXPECT_EQ(child.LocalScale(), (Vec2{2, 2})) << "keeping the world transform keeps the world scale";
}

TEST_F(CoreTest, ActiveAndEnabledFollowsTheWholeChain) {
  // The component answers from a copy of its entity's flag: every way the entity's place in an
  // active tree changes must reach it, also in the hooks that the change runs.
  struct Watcher : Component {
    static void Describe(ClassInfo<Watcher>&) {}
    void OnEnable() override { seen.push_back(IsActiveAndEnabled()); }
    void OnDisable() override { seen.push_back(IsActiveAndEnabled()); }
    // Holds what the component answered about itself inside each hook, in order.
    std::vector<bool> seen;
  };
  Entity& top = world->CreateEntity("top");
  Entity& middle = world->CreateEntity("middle", &top);
  Entity& leaf = world->CreateEntity("leaf", &middle);
  Entity& elsewhere = world->CreateEntity("elsewhere");
  middle.SetActive(false);
  auto& w = leaf.AddComponent<Watcher>();
  // Compares the component's answer with one worked out from its own enabled flag and the entity's
  // place in the tree, so a copy that was not updated shows up as a mismatch.
  auto agrees = [&] { return w.IsActiveAndEnabled() == (w.Enabled() && leaf.ActiveInHierarchy()); };
  EXPECT_FALSE(w.IsActiveAndEnabled()) << "made under a hidden entity";
  middle.SetActive(true);
  EXPECT_TRUE(w.IsActiveAndEnabled());
  top.SetActive(false);
  EXPECT_FALSE(w.IsActiveAndEnabled()) << "an ancestor two up hidden";
  leaf.SetParent(&elsewhere);
  EXPECT_TRUE(w.IsActiveAndEnabled()) << "moved under an active entity";
  elsewhere.SetActive(false);
  leaf.SetParent(nullptr);
  EXPECT_TRUE(w.IsActiveAndEnabled()) << "a root of its own";
  w.SetEnabled(false);
  EXPECT_FALSE(w.IsActiveAndEnabled());
  EXPECT_TRUE(agrees());
  w.SetEnabled(true);
  leaf.SetActive(false);
  EXPECT_TRUE(agrees());
  // The eight entries are, in turn: middle shown, top hidden, moved under elsewhere, elsewhere
  // hidden, made a root, disabled, enabled again, leaf hidden. The flag must therefore change
  // before the hook runs.
  EXPECT_EQ(w.seen, (std::vector<bool>{true, false, true, false, true, false, true, false}))
      << "OnEnable sees itself active, OnDisable inactive";
}

// Two empty kinds that differ only by type, which is all the lookup has to tell them apart.
struct Radar : WorldSystem {};
struct Sonar : WorldSystem {};

TEST_F(CoreTest, SystemsAreFoundByTheirKindInTheWorldThatHasThem) {
  EXPECT_EQ(world->GetSystem<Radar>(), nullptr) << "a kind no world has yet";
  Radar& radar = world->AddSystem<Radar>();
  EXPECT_EQ(world->GetSystem<Radar>(), &radar);
  // Sonar is asked for while Radar is present, so a lookup that returned just any system would
  // fail here.
  EXPECT_EQ(world->GetSystem<Sonar>(), nullptr) << "a kind this world does not have";

  // The next world (one at a time) has none of the last one's systems.
  world.reset();
  WorldOptions options;
  options.resources = FixtureFolder();
  world = std::make_unique<World>(registry, options);
  // Radar was in the last world, so this fails if anything remembered for that kind outlives the
  // world it was added to.
  EXPECT_EQ(world->GetSystem<Radar>(), nullptr);
  Sonar& sonar = world->AddSystem<Sonar>();
  EXPECT_EQ(world->GetSystem<Sonar>(), &sonar);
}

}  // namespace
}  // namespace lh::test
