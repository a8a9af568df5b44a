// The level map of the home panel: which levels show, their stars, the glide to the next level and
// the two ends of the map.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/LevelDataController.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringMover.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Label.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/menu/HomePanelController.h"

namespace lh::test {
namespace {

// The map's slots are numbered 1 to 45, so with 44 levels won the next level is the last slot.
constexpr int kSlots = 45;

// A missing widget or sprite gives "(none)", so a comparison fails with readable text and no null
// pointer is followed.
std::string PictureOf(Entity& e) {
  auto* widget = e.GetComponent<TextureWidget>();
  return widget && widget->GetSprite() ? widget->GetSprite()->path : "(none)";
}

struct MapCase {
  const char* name;
  int lastLevel;
  // Level number to star count, written before the menu loads. Levels left out have nothing stored
  // by the test.
  std::map<int, int> stored;
  /// Stars picture expected on the visible levels.
  std::map<int, std::string> pictures;
};

class LevelMapTest : public MenuTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(LevelMapTest, ShowsLevelsReachedAndTheNextWithTheirStars) {
  const MapCase& c = GetParam();
  EnterMenu(c.lastLevel, c.stored);
  game.Step();
  for (int level = 1; level <= kSlots; ++level) {
    Entity& button = LevelButtonOf(level);
    // The level after the last one won is open too: with lastLevel 15, buttons 1 to 16 show and 17
    // to 45 stay hidden; with 0, just level 1 shows.
    const bool visible = level <= c.lastLevel + 1;
    EXPECT_EQ(button.ActiveSelf(), visible) << "level " << level;
    EXPECT_EQ(button.Parent() ? button.Parent()->Name() : "", std::to_string(level)) << "made in its own slot";
    if (!visible) {
      // A hidden slot must lack the collider and the Button component altogether; being inactive
      // is not enough.
      EXPECT_EQ(button.GetComponentInChildren<BoxCollider>(true), nullptr) << "hidden level " << level << " takes touches";
      EXPECT_EQ(button.GetComponentInChildren<Button>(true), nullptr) << "hidden level " << level << " is a button";
      EXPECT_EQ(PictureOf(*button.FindChild("BG")), "Textures/UI/Menu/Buttons/BG_LevelButton_Inactive");
      continue;
    }
    EXPECT_EQ(button.FindChild("LevelIndex")->GetComponent<Label>()->Text(), std::to_string(level));
    EXPECT_EQ(PictureOf(*button.FindChild("BG")), "Textures/UI/Menu/Buttons/BG_LevelButton");
  }
  for (const auto& [level, stars] : c.pictures)
    EXPECT_EQ(PictureOf(*LevelButtonOf(level).FindChild("Star")), "Textures/UI/Menu/Stars/" + stars) << "level " << level;
}

// In the second case level 3 has no stored count and level 5 has a stored 0, yet both show one
// star, since a level already won counts at least one. Level 16 is open but not won, so it shows
// "0".
INSTANTIATE_TEST_SUITE_P(
    Menu, LevelMapTest,
    ::testing::Values(MapCase{"FreshStart", 0, {}, {{1, "0"}}},
                      MapCase{"FifteenReached",
                              15,
                              {{1, 3}, {2, 2}, {5, 0}, {15, 1}},
                              {{1, "3"}, {2, "2"}, {3, "1"}, {5, "1"}, {15, "1"}, {16, "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, MapStaysBelowTwelveLevelsAndGlidesToTheNextLevelFromThere) {
  EnterMenu(11);
  game.RunFor(2.0);
  EXPECT_FLOAT_EQ(Map().LocalPosition().x, 0) << "below 12 levels the map stays where it is";

  // The menu is loaded again because the glide is checked for a map that opens with the new
  // progress.
  world().Scenes().LoadScene("Menu");
  Master::LevelData->SetLastLevel(15);
  game.Step(2);
  game.RunFor(2.0);
  const float slot = Named("16").LocalPosition().x;
  ASSERT_GT(slot, 0) << "level 16 lies right of the screen's centre on the map";
  // A slot at local x = s reaches the centre when the map stands at -s, as the two add up to 0.
  EXPECT_NEAR(Map().LocalPosition().x, -slot, 1.0f);
  EXPECT_NEAR(Named("16").Position().x, 0, 0.01f) << "the next level ends in the middle of the screen";
  // The clip offset grows by as much as the map moves left, so their sum stays near 0 and the
  // visible window keeps its place on screen.
  EXPECT_NEAR(Map().GetComponent<Panel>()->clipOffset.x, slot, 1.0f) << "the window stays while the map glides";
}

TEST_F(MenuTest, GlideBeyondTheFarEndStopsAtTheEnd) {
  // The next level is 45, the last slot. Centring it would carry the map past its end, so the end
  // position wins and the mover is switched off.
  EnterMenu(44);
  game.RunFor(2.0);
  EXPECT_FLOAT_EQ(Map().LocalPosition().x, HomePanelController::kMapEndX);
  EXPECT_FLOAT_EQ(Map().GetComponent<Panel>()->clipOffset.x, HomePanelController::kMapEndClipX);
  EXPECT_FALSE(Map().GetComponent<SpringMover>()->Enabled());
}

struct ClampCase {
  /// Where the map is moved to, with its clip offset, as a drag does.
  float shift;
  float x;
  // Expected on its own, not as the negated x: at the far end the map rests at -2320 while the
  // clip offset is 2323.
  float clipX;
  bool clamped;
};

class MapClampTest : public MenuTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MapClampTest, MovedMapIsHeldBetweenItsEnds) {
  const ClampCase& c = GetParam();
  EnterMenu(0);
  // A glide still under way further out, which the clamp has to stop.
  if (c.clamped) SpringMover::Begin(Map(), {c.shift * 2, 0}, 1);
  // With no level won the map rests at 0, so the shift equals the position it is moved to. One
  // frame then lets the clamp act.
  SpringMover::Shift(Map(), {c.shift, 0});
  game.Step();
  EXPECT_FLOAT_EQ(Map().LocalPosition().x, c.x);
  EXPECT_FLOAT_EQ(Map().GetComponent<Panel>()->clipOffset.x, c.clipX);
  if (c.clamped) {
    EXPECT_FALSE(Map().GetComponent<SpringMover>()->Enabled()) << "a clamp stops the glide";
  }
}

// 150 lies before the start and returns to 0, -2500 lies past the far end and returns to -2320,
// and -1000 is between the two and stays untouched.
INSTANTIATE_TEST_SUITE_P(Menu, MapClampTest,
                         ::testing::Values(ClampCase{150, 0, 0, true}, ClampCase{-2500, -2320, 2323, true},
                                           ClampCase{-1000, -1000, 1000, false}));

TEST_F(MenuTest, DraggingTheMapPastItsStartSnapsBack) {
  EnterMenu(0);
  auto* input = world().GetSystem<InputSystem>();
  // Plays one finger drag: down at x 700, ten even moves 0.02 seconds apart, and up at 0.25
  // seconds. For dx = -300 each move covers 30 to the left. Event times count from the current
  // real time, so a second drag can follow the first.
  auto drag = [&](float dx) {
    const double t = world().GetTime().RealTimeSinceStartup();
    std::vector<InputEvent> events{{t, InputEvent::Kind::Down, {700, 600}, {}}};
    for (int k = 1; k <= 10; ++k) events.push_back({t + 0.02 * k, InputEvent::Kind::Move, {700 + dx * k / 10, 600}, {}});
    events.push_back({t + 0.25, InputEvent::Kind::Up, {700 + dx, 600}, {}});
    input->Replay(events);
    while (input->PendingScriptEvents() > 0) game.Step();
    game.Step();
  };
  drag(-300);
  EXPECT_NEAR(Map().LocalPosition().x, -300, 1.0f) << "the map follows the finger";
  // From -300 this drag would carry the map to 300, past its start, so it has to come back to
  // exactly 0.
  drag(600);
  EXPECT_FLOAT_EQ(Map().LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(Map().GetComponent<Panel>()->clipOffset.x, 0);
}

}  // namespace
}  // namespace lh::test
