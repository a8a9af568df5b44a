// The animator in a running world: states, normalized time, hand-over with and without transition,
// speed and clocks, and the frame pictures it puts on a sprite renderer.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataError.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// Makes missing parent folders and replaces an existing file. Binary mode writes the text byte for
// byte, without translating line ends.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// The head of a 1 × 1 PNG: enough for the sprite store to take it as a picture.
void WritePicture(const fs::path& file) {
  static const char kHead[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0";
  // The length is passed explicitly because the data holds zero bytes, at which a plain C string
  // would end. The 1 taken off is the literal's closing zero.
  Write(file, std::string(kHead, sizeof kHead - 1));
}

// Builds a small resource folder and a world on top of it for each test. The files are written
// first, because the systems added afterwards work from that folder.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    const fs::path root = store.Path();
    Write(root / "Scenes/BuildSettings.xml", "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>");
    Write(root / "Scenes/Empty.xml", "<Scene/>");
    // Walk is named as the default although Idle comes first, so a test that starts in Walk shows
    // that defaultState is honoured.
    Write(root / "Animations/Hero.xml",
          "<Animator defaultState=\"Walk\">\n"
          "  <State name=\"Idle\" frames=\"i0\" frameTime=\"0.2\" loop=\"true\"/>\n"
          "  <State name=\"Walk\" frames=\"w0 w1 w2 w3\" frameTime=\"0.1\" loop=\"true\"/>\n"
          "  <State name=\"Attack\" frames=\"a0 a1 a2 a3 a4 a5\" frameTime=\"0.08\" loop=\"false\" next=\"Walk\" transition=\"0.05\"/>\n"
          "  <State name=\"Shoot\" frames=\"s0 s1\" frameTime=\"0.05\" next=\"Idle\"/>\n"
          "  <State name=\"Dead\" frames=\"d0 d1 d2\" frameTime=\"0.1\"/>\n"
          "</Animator>\n");
    // The renderer named by the field gets the frames, not the first one below the animator.
    Write(root / "Templates/Hero.xml",
          "<Entity name=\"Hero\">\n"
          "  <Animator controller=\"Animations/Hero\" spriteFolder=\"Textures/Hero\" renderer=\"Sprite\"/>\n"
          "  <Entity name=\"Shadow\"><SpriteRenderer sprite=\"Textures/Hero/shadow\"/></Entity>\n"
          "  <Entity name=\"Sprite\"><SpriteRenderer/></Entity>\n"
          "</Entity>\n");
    // Without the field: the first renderer below. Without a folder: the renderer is left alone.
    Write(root / "Templates/Walker.xml",
          "<Entity name=\"Walker\">\n"
          "  <Animator controller=\"Animations/Hero\" spriteFolder=\"Textures/Hero\"/>\n"
          "  <Entity name=\"Sprite\"><SpriteRenderer/></Entity>\n"
          "</Entity>\n");
    Write(root / "Templates/Plain.xml",
          "<Entity name=\"Plain\"><Animator controller=\"Animations/Hero\"/><SpriteRenderer sprite=\"Textures/Hero/shadow\"/></Entity>\n");
    // Names an animator file that is not written, for the test of the missing file.
    Write(root / "Templates/Lost.xml", "<Entity name=\"Lost\"><Animator controller=\"Animations/Nobody\"/></Entity>\n");
    // Of the hero's states only Walk has pictures, so checks of the shown sprite have to stay in
    // Walk.
    for (const char* name : {"shadow", "w0", "w1", "w2", "w3"}) WritePicture(root / "Textures/Hero" / (std::string(name) + ".png"));
    // The same frame names in a second folder, so that a change of folder shows in the path alone.
    for (const char* name : {"w0", "w1", "w2", "w3"}) WritePicture(root / "Textures/Ghost" / (std::string(name) + ".png"));

    registry.Add<Animator>("Animator");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    WorldOptions options;
    options.resources = root;
    world = std::make_unique<World>(registry, options);
    world->AddSystem<SpriteStore>(world->GetResources());
    // Building this system reads the animator files below the folder, and a malformed one throws
    // here.
    world->AddSystem<AnimatorSystem>(world->GetResources());
  }
  ~AnimatorTest() override { world.reset(); }

  Animator& Make(const char* templatePath = "Hero") {
    Entity* e = world->Instantiate(templatePath);
    EXPECT_NE(e, nullptr);
    return *e->GetComponent<Animator>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  // Gives an empty string both for an entity without a renderer and for a renderer without a
  // sprite.
  static std::string Shown(const Entity& e) {
    const SpriteRenderer* r = e.GetComponent<SpriteRenderer>();
    return r && r->GetSprite() ? r->GetSprite()->path : "";
  }

  // Members are destroyed in reverse order, so the folder and the registry outlive the world that
  // was built from them.
  TempFolder store;
  ComponentRegistry registry;
  std::unique_ptr<World> world;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateThenTheStateAskedFor) {
  Animator& a = Make();
  EXPECT_EQ(a.CurrentStateName(), "Walk");
  EXPECT_EQ(a.CurrentFrameName(), "w0");
  // 9 steps are 0.15 s, halfway through the second frame of 0.1 s.
  Step(9);
  EXPECT_EQ(a.CurrentFrameName(), "w1");

  EXPECT_TRUE(a.Play("Attack"));
  EXPECT_EQ(a.CurrentStateName(), "Attack");
  EXPECT_EQ(a.NormalizedTime(), 0);
  EXPECT_EQ(a.CurrentFrameName(), "a0");
  EXPECT_FALSE(a.IsInTransition());  // Play never blends

  // An unknown state is refused and the current one keeps playing.
  EXPECT_FALSE(a.Play("Fly"));
  EXPECT_EQ(a.CurrentStateName(), "Attack");
  // Moves the time off zero first; otherwise the check below could not tell a restart from a call
  // that did nothing.
  Step(4);
  EXPECT_TRUE(a.Play("Attack"));  // playing the same state restarts it
  EXPECT_EQ(a.NormalizedTime(), 0);
}

// What the animator must report a given number of steps after Play. Walk lasts 24 steps, so 6
// steps give 0.25 and frame w1, and 60 steps give 2.5, which is w2 in the third round.
struct TimingCase {
  const char* label;
  const char* state;
  int frames;
  // Time played over the length of the current state. It passes 1 both when looping and when a
  // state holds its last frame.
  double normalized;
  const char* frame;
  bool inTransition;
  // During a transition this is still the old state, while the frame already comes from the next
  // one. Attack ends at 0.48 s, or 28.8 steps, so the blend is first seen at step 29. It is over
  // at 0.53 s, or 31.8 steps, so step 32 reports Walk.
  const char* current;
  // Empty outside a transition.
  const char* next;
};
class AnimatorTimingTest : public AnimatorTest, public ::testing::WithParamInterface<TimingCase> {};

// Walk's time runs from the start of the blend, not from its end: at step 32 it is 0.533 - 0.48 =
// 0.053 s, a normalized 0.13. The tolerance covers the rounding of summed frame times.
TEST_P(AnimatorTimingTest, ReportsStateTimeAndFrame) {
  const TimingCase& c = GetParam();
  Animator& a = Make();
  a.Play(c.state);
  Step(c.frames);
  EXPECT_EQ(a.CurrentStateName(), c.current);
  EXPECT_NEAR(a.NormalizedTime(), c.normalized, 1e-6);
  EXPECT_EQ(a.CurrentFrameName(), c.frame);
  EXPECT_EQ(a.IsInTransition(), c.inTransition);
  EXPECT_EQ(a.NextStateName(), c.next);
}

// At 60 frames a second: Walk loops 4 × 0.1 s, Dead holds after 3 × 0.1 s, Attack (6 × 0.08 s)
// hands over to Walk through 0.05 s, Shoot (2 × 0.05 s) hands over to Idle at once.
INSTANTIATE_TEST_SUITE_P(
    Anim, AnimatorTimingTest,
    ::testing::Values(
        TimingCase{"FirstFrameHeldItsTime", "Walk", 5, 5 / 24.0, "w0", false, "Walk", ""},
        TimingCase{"SecondFrame", "Walk", 6, 0.25, "w1", false, "Walk", ""},
        TimingCase{"LoopCompletesOnce", "Walk", 24, 1.0, "w0", false, "Walk", ""},
        TimingCase{"LoopGrowsPastOne", "Walk", 60, 2.5, "w2", false, "Walk", ""},
        TimingCase{"NonLoopingAtItsEnd", "Dead", 18, 1.0, "d2", false, "Dead", ""},
        TimingCase{"NonLoopingPassesOne", "Dead", 19, 19 / 18.0, "d2", false, "Dead", ""},
        TimingCase{"NonLoopingHoldsItsLastFrame", "Dead", 60, 60 / 18.0, "d2", false, "Dead", ""},
        TimingCase{"BeforeTheHandOver", "Attack", 28, (28 / 60.0) / 0.48, "a5", false, "Attack", ""},
        TimingCase{"TransitionBegins", "Attack", 29, (29 / 60.0) / 0.48, "w0", true, "Attack", "Walk"},
        TimingCase{"TransitionGoesOn", "Attack", 31, (31 / 60.0) / 0.48, "w0", true, "Attack", "Walk"},
        TimingCase{"TransitionOver", "Attack", 32, (32 / 60.0 - 0.48) / 0.4, "w0", false, "Walk", ""},
        TimingCase{"NextStatePlays", "Attack", 40, (40 / 60.0 - 0.48) / 0.4, "w1", false, "Walk", ""},
        TimingCase{"HandOverWithoutTransition", "Shoot", 6, 0.0, "i0", false, "Idle", ""},
        TimingCase{"BeforeHandOverWithoutTransition", "Shoot", 5, 5 / 6.0, "s1", false, "Shoot", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// One setting of the factors that decide how fast an animator's time runs.
struct ClockCase {
  const char* label;
  float speed;
  bool unscaled;
  float timeScale;
  bool hidden;
  int frames;
  double normalized;  // of Walk, 0.4 s long
};
class AnimatorClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClockTest, AdvancesBySpeedOnItsClock) {
  const ClockCase& c = GetParam();
  Animator& a = Make();
  a.speed = c.speed;
  a.unscaled = c.unscaled;
  // An inactive entity's animator must stand still, and its time is still readable.
  a.GetEntity().SetActive(!c.hidden);
  world->GetTime().SetTimeScale(c.timeScale);
  Step(c.frames);
  EXPECT_NEAR(a.NormalizedTime(), c.normalized, 1e-6);
}

// The expected value is steps / 60 × speed × time scale / 0.4. Double: 0.5 s × 2 / 0.4 = 2.5. On
// the unscaled clock the time scale drops out, so a paused game still gives 0.5 / 0.4 = 1.25. A
// negative speed counts as 0 and does not play backwards.
INSTANTIATE_TEST_SUITE_P(Anim, AnimatorClockTest,
                         ::testing::Values(ClockCase{"Normal", 1, false, 1, false, 12, 0.5},
                                           ClockCase{"Frozen", 0, false, 1, false, 30, 0},
                                           ClockCase{"Double", 2, false, 1, false, 30, 2.5},
                                           ClockCase{"Slow", 0.5f, false, 1, false, 24, 0.5},
                                           ClockCase{"BackwardsCountsAsFrozen", -1, false, 1, false, 30, 0},
                                           ClockCase{"PausedGame", 1, false, 0, false, 30, 0},
                                           ClockCase{"PausedGameRealTime", 1, true, 0, false, 30, 1.25},
                                           ClockCase{"HalfTimeScale", 1, false, 0.5f, false, 24, 0.5},
                                           ClockCase{"Hidden", 1, false, 1, true, 30, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, ShowsFramesOnTheRendererFromItsFolder) {
  Animator& hero = Make("Hero");
  Animator& walker = Make("Walker");
  Animator& plain = Make("Plain");
  Entity& heroSprite = *hero.GetEntity().FindChild("Sprite");
  // The first picture is there before any step has run.
  EXPECT_EQ(Shown(heroSprite), "Textures/Hero/w0");
  // 6 steps are 0.1 s, exactly where w0 gives way to w1.
  Step(6);
  EXPECT_EQ(Shown(heroSprite), "Textures/Hero/w1");
  EXPECT_EQ(Shown(*hero.GetEntity().FindChild("Shadow")), "Textures/Hero/shadow");
  EXPECT_EQ(Shown(*walker.GetEntity().FindChild("Sprite")), "Textures/Hero/w1");
  // Without a folder the animator still advances; only the picture stays as the template set it.
  EXPECT_EQ(plain.CurrentFrameName(), "w1");
  EXPECT_EQ(Shown(plain.GetEntity()), "Textures/Hero/shadow");
}

TEST_F(AnimatorTest, AnotherFolderShowsAtOnceAndOnEveryFrameAfter) {
  Animator& hero = Make("Hero");
  Entity& sprite = *hero.GetEntity().FindChild("Sprite");
  Step(6);
  hero.speed = 0;  // a frozen animator changes its pictures too
  hero.SetSpriteFolder("Textures/Ghost");
  // No step lies between the change and this check, so the setter itself must update the renderer.
  EXPECT_EQ(Shown(sprite), "Textures/Ghost/w1");
  hero.speed = 1;
  Step(6);
  EXPECT_EQ(Shown(sprite), "Textures/Ghost/w2");
  hero.SetSpriteFolder("Textures/Hero");
  // 18 steps have now counted, the frozen spell left out, which is the start of w3.
  Step(6);
  EXPECT_EQ(Shown(sprite), "Textures/Hero/w3");
  hero.SetSpriteFolder("");  // no folder: the renderer keeps what it shows
  // Step 24 wraps Walk round to w0, so the frame name moves on while the renderer stays at w3.
  Step(6);
  EXPECT_EQ(hero.CurrentFrameName(), "w0");
  EXPECT_EQ(Shown(sprite), "Textures/Hero/w3");
}

TEST_F(AnimatorTest, MissingAnimatorFileIsAnAuthoringError) {
  try {
    // The error must come from Instantiate itself, before any step.
    world->Instantiate("Lost");
    FAIL() << "an animator without its file was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.Field(), "controller");
    EXPECT_NE(std::string(e.what()).find("Animations/Nobody"), std::string::npos) << e.what();
  }
}

TEST_F(AnimatorTest, MalformedShippedFileStopsTheStart) {
  Write(store.Path() / "Animations/Units/Broken.xml", "<Animator>\n  <State name=\"Idle\" frames=\"0\"/>\n</Animator>\n");
  try {
    // The fixture's own system was built before the broken file existed, so a second one is built
    // to meet it.
    AnimatorSystem system(world->GetResources());
    FAIL() << "a malformed animator file was accepted";
  } catch (const DataError& e) {
    EXPECT_NE(e.File().find("Broken.xml"), std::string::npos) << e.File();
    // The state without its frameTime stands on the second line of the text.
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Field(), "frameTime");
  }
}

TEST_F(AnimatorTest, DestroyedAnimatorsLeaveTheSystem) {
  Animator& a = Make();
  Animator& b = Make();
  auto* system = world->GetSystem<AnimatorSystem>();
  EXPECT_EQ(system->Count(), 2u);
  // The reference a is dead from here on; only b may be used below.
  world->DestroyNow(a.GetEntity());
  Step(6);
  EXPECT_EQ(system->Count(), 1u);
  // The survivor must still be advanced after the other has left the system.
  EXPECT_EQ(b.CurrentFrameName(), "w1");
}

}  // namespace
}  // namespace lh::test
