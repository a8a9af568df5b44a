// Building templates and scenes from XML, and the errors a broken file gives.

#include "engine/core/DataError.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"

namespace lh::test {
namespace {

// Compares the built tree with the Probe/Tree template value by value, so an edit to that template
// must be matched here. References are compared by address: the handle must hold the very entity
// that a walk down this tree finds, not an equal one elsewhere.
TEST_F(CoreTest, TemplateBuildsEntitiesFieldsReferencesAndInstances) {
  Entity* root = world->Instantiate("Probe/Tree");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Root");
  EXPECT_EQ(root->Tag(), "Enemy");
  EXPECT_EQ(root->Layer(), 9);
  auto* probe = root->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  Entity* hand = root->FindPath("Body/Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(probe->target.Get(), hand);
  // The size is asserted, not just expected, because index 1 is read next; the same goes for
  // bodyProbes below.
  ASSERT_EQ(probe->targets.size(), 2u);
  EXPECT_EQ(probe->targets[1].Get(), hand);
  EXPECT_EQ(probe->other.Get(), root->FindChild("Body")->GetComponent<Probe>());
  EXPECT_EQ(root->FindChild("Body")->Position(), (Vec2{20, -20}));
  const auto bodyProbes = root->FindChild("Body")->GetComponents<Probe>();
  ASSERT_EQ(bodyProbes.size(), 2u);
  EXPECT_FALSE(bodyProbes[1]->Enabled()) << "a template may ship a component switched off";

  Entity* leaf = root->FindChild("Leaf");
  ASSERT_NE(leaf, nullptr) << "an instance takes the name given where it is placed";
  auto* leafProbe = leaf->GetComponent<Probe>();
  EXPECT_EQ(leafProbe->label, "leaf-override");
  EXPECT_EQ(leaf->GetComponents<Probe>().size(), 1u) << "an override sets fields, it adds no component";
  EXPECT_EQ(leafProbe->target.Get(), leaf->FindChild("Tip")) << "inner references resolve inside the instance";

  // Exact counts are used instead of a search, so a root that wakes twice fails just as one that
  // never wakes.
  const auto log = TakeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "hand:Awake"), 0) << "the inactive child waits";
  EXPECT_EQ(std::count(log.begin(), log.end(), "root:Awake"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "off:OnEnable"), 0);
}

// Equal pointers show that the second lookup hands back the template the first one made. An
// unknown path is no DataError: the lookup and Instantiate both answer null.
TEST_F(CoreTest, TemplateIsParsedOnceAndMissingOnesGiveNothing) {
  const Template* a = world->Templates().FindTemplate("Probe/Tree");
  const Template* b = world->Templates().FindTemplate("Probe/Tree");
  EXPECT_EQ(a, b);
  EXPECT_EQ(world->Templates().FindTemplate("Probe/Nothing"), nullptr);
  EXPECT_EQ(world->Instantiate("Probe/Nothing"), nullptr);
}

// One broken template and the error it must raise. The field is compared whole, and is empty where
// the fault belongs to no field, as with malformed XML; the problem need only occur within the
// reported text.
struct BrokenCase {
  const char* path;
  int line;
  const char* field;
  const char* problem;
};

class BrokenTemplateTest : public CoreTest, public ::testing::WithParamInterface<BrokenCase> {};

// The lookup alone must throw, before anything is instantiated. FAIL covers the case where it
// returns normally.
TEST_P(BrokenTemplateTest, NamesFileLineAndField) {
  const BrokenCase& c = GetParam();
  try {
    world->Templates().FindTemplate(c.path);
    FAIL() << "no error for " << c.path;
  } catch (const DataError& e) {
    // Looks for the path plus ".xml" inside the reported file name, so a folder in front of it
    // does not matter.
    EXPECT_NE(e.File().find(std::string(c.path) + ".xml"), std::string::npos) << e.what();
    EXPECT_EQ(e.Line(), c.line) << e.what();
    EXPECT_EQ(e.Field(), c.field) << e.what();
    EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Core, BrokenTemplateTest,
    ::testing::Values(BrokenCase{"Broken/UnknownComponent", 3, "Nonexistent", "unknown component"},
                      BrokenCase{"Broken/BadValue", 3, "speed", "bad value 'fast'"},
                      BrokenCase{"Broken/UnknownField", 2, "colour", "unknown field"},
                      BrokenCase{"Broken/MissingReference", 2, "target", "no entity at 'Missing/Child'"},
                      BrokenCase{"Broken/Malformed", 3, "", "malformed XML"},
                      BrokenCase{"Broken/Cycle", 2, "template", "instances itself"},
                      BrokenCase{"Broken/UnknownLayer", 1, "layer", "unknown layer"}));

// Unlike a single lookup, CheckAll collects the errors and returns them. Seven matches the seven
// rows above, so a further broken template raises this number as well.
TEST_F(CoreTest, CheckAllListsEveryBrokenFile) {
  const auto problems = world->Templates().CheckAll();
  EXPECT_EQ(problems.size(), 7u);
}

TEST_F(CoreTest, SceneLoadKeepsMarkedEntitiesAndBuildsTheNext) {
  auto& scenes = world->Scenes();
  ASSERT_TRUE(scenes.LoadScene(0));
  Step();
  EXPECT_EQ(scenes.CurrentScene(), "Boot");
  // Handles, not pointers, since they turn false once their entity is gone and can still be asked
  // after the load. Both must be set first, or the later check that Scenery is gone would pass for
  // an entity that never existed.
  Handle<Entity> kept(world->Find("Kept"));
  Handle<Entity> scenery(world->Find("Scenery"));
  ASSERT_TRUE(kept && scenery);

  ASSERT_TRUE(scenes.LoadScene("Next"));
  EXPECT_TRUE(scenery) << "a load takes effect at the end of the frame";
  Step();
  EXPECT_EQ(scenes.CurrentScene(), "Next");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(scenery);
  Entity* arrival = world->Find("Arrival");
  ASSERT_NE(arrival, nullptr);
  EXPECT_EQ(arrival->GetComponent<Probe>()->target.Get(), arrival->FindChild("Child"))
      << "scene references start at a root's name";

  // An emptied handle together with a name that is found again proves a new Arrival, not the old
  // one kept.
  Handle<Entity> first(arrival);
  ASSERT_TRUE(scenes.ReloadScene());
  Step();
  EXPECT_FALSE(first) << "a reload builds the scene anew";
  EXPECT_NE(world->Find("Arrival"), nullptr);

  // An unknown name and an index without a scene are both refused with false.
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_FALSE(scenes.LoadScene(7));
}

}  // namespace
}  // namespace lh::test
