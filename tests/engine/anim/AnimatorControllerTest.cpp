// Reading animator files: the defaults of a valid file, and the file, line and attribute named for
// every kind of authoring mistake.

#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/DataError.h"

namespace lh::test {
namespace {

TEST(AnimatorController, ReadsStatesWithTheirDefaults) {
  // The two frame lists are separated differently, one by commas with stray spaces and one by a
  // plain space; both must split into clean names.
  const auto c = AnimatorController::Parse("Hero.xml",
                                           "<Animator>\n"
                                           "  <State name=\"Idle\" frames=\"0, 1 ,2\" frameTime=\"0.2\"/>\n"
                                           "  <State name=\"Shoot\" frames=\"s0 s1\" frameTime=\"0.05\" loop=\"true\" next=\"Idle\" transition=\"0.1\"/>\n"
                                           "</Animator>\n");
  ASSERT_EQ(c.States().size(), 2u);
  const AnimatorState& idle = c.States()[0];
  EXPECT_EQ(idle.frames, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_FALSE(idle.loop);
  // No next state is written as -1, since 0 is a valid index.
  EXPECT_EQ(idle.nextIndex, -1);
  EXPECT_EQ(idle.transition, 0);
  // Three frames of 0.2 s each.
  EXPECT_NEAR(idle.Length(), 0.6, 1e-6);
  EXPECT_EQ(c.DefaultIndex(), 0);  // the first state unless named
  // The name in next is resolved to the position of that state in the file, here "Idle" at 0.
  EXPECT_EQ(c.States()[1].nextIndex, 0);
  EXPECT_EQ(c.IndexOf("Shoot"), 1);
  // An unknown name gives -1 and does not throw.
  EXPECT_EQ(c.IndexOf("Run"), -1);
}

// One faulty file and the place its error must name.
struct BadFile {
  const char* label;
  const char* text;
  // Counted from 1, in the text as the parser sees it.
  int line;
  // Empty where the fault belongs to an element or the whole file and not to one attribute.
  const char* field;
};
class BadAnimatorFileTest : public ::testing::TestWithParam<BadFile> {};

// Catches the error by hand because its file, line and field are compared, not just its type. An
// exception of another type leaves the test body and fails the test.
TEST_P(BadAnimatorFileTest, NamesFileLineAndField) {
  try {
    AnimatorController::Parse("Animations/Enemy.xml", GetParam().text);
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.File(), "Animations/Enemy.xml");
    EXPECT_EQ(e.Line(), GetParam().line) << e.what();
    EXPECT_EQ(e.Field(), GetParam().field) << e.what();
  }
}

#define STATE(attrs) "\n  <State " attrs "/>"
INSTANTIATE_TEST_SUITE_P(
    Anim, BadAnimatorFileTest,
    ::testing::Values(
        BadFile{"Malformed", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\"") "\n<State", 3, ""},
        BadFile{"WrongRoot", "<Animations/>", 1, ""},
        BadFile{"NoStates", "<Animator>\n</Animator>", 1, ""},
        BadFile{"UnknownElement", "<Animator>\n  <Clip/>\n</Animator>", 2, ""},
        BadFile{"UnknownRootAttribute", "<Animator default=\"Walk\">" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\"") "</Animator>", 1, "default"},
        BadFile{"MissingName", "<Animator>" STATE("frames=\"0\" frameTime=\"0.1\"") "</Animator>", 2, "name"},
        BadFile{"EmptyName", "<Animator>" STATE("name=\" \" frames=\"0\" frameTime=\"0.1\"") "</Animator>", 2, "name"},
        BadFile{"MissingFrames", "<Animator>" STATE("name=\"Walk\" frameTime=\"0.1\"") "</Animator>", 2, "frames"},
        BadFile{"EmptyFrames", "<Animator>" STATE("name=\"Walk\" frames=\" , \" frameTime=\"0.1\"") "</Animator>", 2, "frames"},
        BadFile{"MissingFrameTime", "<Animator>" STATE("name=\"Walk\" frames=\"0\"") "</Animator>", 2, "frameTime"},
        BadFile{"ZeroFrameTime", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0\"") "</Animator>", 2, "frameTime"},
        BadFile{"WordFrameTime", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"fast\"") "</Animator>", 2, "frameTime"},
        BadFile{"BadLoop", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\" loop=\"yes\"") "</Animator>", 2, "loop"},
        BadFile{"NegativeTransition", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\" transition=\"-0.1\"") "</Animator>", 2, "transition"},
        BadFile{"MisspeltAttribute", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frametime=\"0.1\"") "</Animator>", 2, "frametime"},
        BadFile{"DuplicateState", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\"") STATE("name=\"Walk\" frames=\"1\" frameTime=\"0.1\"") "</Animator>", 3, "name"},
        BadFile{"UnknownNext", "<Animator>" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\"") STATE("name=\"Attack\" frames=\"1\" frameTime=\"0.1\" next=\"Run\"") "</Animator>", 3, "next"},
        BadFile{"UnknownDefault", "<Animator defaultState=\"Run\">" STATE("name=\"Walk\" frames=\"0\" frameTime=\"0.1\"") "</Animator>", 1, "defaultState"}),
    [](const auto& info) { return std::string(info.param.label); });
#undef STATE

}  // namespace
}  // namespace lh::test
