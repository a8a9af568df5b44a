// Presses and clicks through the UI event system, driven by scripted pointer input as a player's
// finger would: which collider is hit, which handler hears it, and what a drag does instead.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/TemplateCache.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpringMover.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace lh::test {
namespace {

/// A button `name` of 200 × 100 at `x`, in a panel of `panelDepth`, its handler `onClick` on the
/// case's root.
std::string ButtonXml(const std::string& name, int x, int panelDepth, int depth, const std::string& onClick,
                      const std::string& extra = "") {
  // The text in extra lands inside the Button tag, so it can only add Button attributes. The
  // rectangle is centred on x, so a button at 0 covers -100 to 100 across and -50 to 50 in height.
  return "<Entity name=\"" + name + "\" position=\"" + std::to_string(x) + " 0\"><Panel depth=\"" +
         std::to_string(panelDepth) + "\"/><SpriteWidget size=\"200 100\" depth=\"" + std::to_string(depth) +
         "\" fitCollider=\"true\"/><BoxCollider/><Button target=\".\" onClick=\"" + onClick + "\" " + extra +
         "/></Entity>";
}

// One press and release on a small screen, with the exact messages the probe must hold afterwards.
// Equal from and to make a tap, different ones a drag.
struct TapCase {
  // It also becomes the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  std::string buttons;  ///< entities under the case's root
  Vec2 from;            ///< press, virtual pixels from the UI root's origin
  Vec2 to;              ///< release
  bool blockerAbove;    ///< a full-screen collider seen by a camera above the UI's
  // Compared as a whole and in order, so an empty list demands that no handler was called.
  std::vector<std::string> heard;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

/// A full-screen touch blocker on a dialog layer, seen by an event camera above the UI's.
Entity& AddBlockerAbove(World& world) {
  // The scale is the same 1/360 as the UI root's, so 4000 units reach far beyond the 1280 by 720
  // virtual screen. Camera depth 10 puts this camera above the UI root's, which has depth 2, and
  // its mask takes in layer 14 alone.
  auto t = world.Templates().ParseText("Templates/Test/Blocker", false, R"(<Entity name="Dialog Layer" layer="14"
      scale="0.0027777778 0.0027777778">
      <Entity name="Camera"><Camera depth="10" cullingMask="14"/><EventCamera/></Entity>
      <Entity name="BlockTouch"><Widget size="4000 4000" fitCollider="true"/><BoxCollider/></Entity>
    </Entity>)");
  Entity* overlay = world.Instantiate(*t);
  // The template names the layer only on its root. Copying it down the tree puts BlockTouch on
  // layer 14 too, where the dialog camera looks for it.
  SetLayerInTree(*overlay, overlay->Layer());
  return *overlay;
}

// Gives every case a new world from UiTest, so neither messages nor blockers carry over between
// cases.
class TapTest : public UiTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, TheTopMostColliderUnderTheFingerGetsTheClick) {
  const auto& c = GetParam();
  // The probe sits on the root above all the buttons, so one list collects what every button of
  // the case sends.
  Entity& screen = Build("<Entity name=\"Case\"><ClickProbe/>" + c.buttons + "</Entity>");
  if (c.blockerAbove) AddBlockerAbove(*world);
  Step();
  // With 0 moves the script holds only the press and the release. A drag of 3 moves from 0 to 400
  // passes through about 133 and 267 before it ends at 400.
  Drag(c.from, c.to, c.from == c.to ? 0 : 3);
  EXPECT_EQ(screen.GetComponent<ClickProbe>()->heard, c.heard);
}

// In higher_panel_wins the tap at 60 lies in both High (-100 to 100) and Low (-50 to 150), and
// panel depth 5 beats 1 although Low has the greater widget depth. In
// released_elsewhere_is_no_click the release at 400 is well past the right edge at 100. In
// clipped_away the tap at 80 is inside the button, but the window of 100 by 100 ends at 50.
INSTANTIATE_TEST_SUITE_P(
    UiEvents, TapTest,
    ::testing::Values(
        TapCase{"handler_gets_the_button", ButtonXml("Ok", 0, 1, 0, "Pressed"), {10, 10}, {10, 10}, false,
                {"Pressed:Ok"}},
        TapCase{"handler_without_argument", ButtonXml("Ok", 0, 1, 0, "Plain"), {10, 10}, {10, 10}, false, {"Plain"}},
        TapCase{"higher_panel_wins", ButtonXml("High", 0, 5, 0, "Pressed") + ButtonXml("Low", 50, 1, 9, "Pressed"),
                {60, 0}, {60, 0}, false, {"Pressed:High"}},
        TapCase{"released_elsewhere_is_no_click", ButtonXml("Ok", 0, 1, 0, "Pressed"), {0, 0}, {400, 0}, false, {}},
        TapCase{"not_interactable", ButtonXml("Ok", 0, 1, 0, "Pressed", "isInteractable=\"false\""), {0, 0},
                {0, 0}, false, {}},
        TapCase{"clipped_away", R"(<Entity name="Window"><Panel depth="4" clipping="true" clipSize="100 100"/>)" +
                                    ButtonXml("Hidden", 0, 4, 0, "Pressed") + "</Entity>",
                {80, 0}, {80, 0}, false, {}},
        TapCase{"blocked_by_a_camera_above", ButtonXml("Ok", 0, 1, 0, "Pressed"), {0, 0}, {0, 0}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AnEventCameraThatComesOrGoesTakesOrGivesBackTheTaps) {
  Entity& screen = Build("<Entity name=\"Case\"><ClickProbe/>" + ButtonXml("Ok", 0, 1, 0, "Pressed") + "</Entity>");
  // A reference to the probe's own list, so it shows later taps without being fetched again. The
  // list is not cleared, which is why the later checks compare its growing size.
  auto& heard = screen.GetComponent<ClickProbe>()->heard;
  Step();
  Tap({10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"Pressed:Ok"}));

  // The blocker joins a world where the button has already answered, so the second tap shows the
  // change comes from the new camera and not from the setup.
  Entity& overlay = AddBlockerAbove(*world);
  Step();
  Tap({10, 10});
  EXPECT_EQ(heard.size(), 1u) << "the camera above takes the tap";

  // Hiding the root hides the camera and its collider together. The overlay still exists, so this
  // covers deactivation and not destruction.
  overlay.SetActive(false);
  Step();
  Tap({10, 10});
  EXPECT_EQ(heard.size(), 2u) << "with that camera hidden the button hears it again";
}

TEST_F(UiTest, WidgetDepthDecidesInsideOnePanel) {
  Entity& screen = Build(R"(<Entity name="Case"><ClickProbe/><Panel depth="2"/>
      <Entity name="Front"><SpriteWidget size="200 100" depth="3" fitCollider="true"/><BoxCollider/>
        <Button target="." onClick="Pressed"/></Entity>
      <Entity name="Back" position="20 0"><SpriteWidget size="200 100" depth="1" fitCollider="true"/><BoxCollider/>
        <Button target="." onClick="Pressed"/></Entity>
    </Entity>)");
  Step();
  // Front spans -100 to 100 and Back -80 to 120, so 30 lies in both. They share the panel of depth
  // 2, which leaves widget depth 3 against 1 to decide. Front is also the earlier sibling, so tree
  // order does not explain its win.
  Tap({30, 0});
  EXPECT_EQ(screen.GetComponent<ClickProbe>()->heard, (std::vector<std::string>{"Pressed:Front"}));
}

TEST_F(UiTest, AHeldButtonShowsItsPressedLookAndADisabledOneItsDisabledLook) {
  Entity& e = Build(R"(<Entity name="Buy"><SpriteWidget sprite="Textures/UI/Buttons/button_green" size="200 100"
      color="1 1 0 1" fitCollider="true"/><BoxCollider/><Button pressedTint="0.5 0.5 0.5 1" disabledColor="0.3 0.3 0.3 1"
      disabledSprite="Textures/UI/Buttons/button_green_disabled"/></Entity>)");
  Step();
  auto* widget = e.GetComponent<SpriteWidget>();
  auto* input = world->GetSystem<InputSystem>();
  const double now = world->GetTime().RealTimeSinceStartup();
  // Scripted by hand because Drag returns only after the release, too late to see the held look.
  // The finger goes up at 0.1 s, so the two frames stepped next, about 0.033 s, end while it is
  // still down.
  input->Replay({{now, InputEvent::Kind::Down, VirtualOf({0, 0}), {}}, {now + 0.1, InputEvent::Kind::Up, VirtualOf({0, 0}), {}}});
  Step(2);
  // The pressed tint multiplies the widget's own colour: (1, 1, 0) times 0.5 gives (0.5, 0.5, 0).
  EXPECT_EQ(widget->color, (Color{0.5f, 0.5f, 0, 1})) << "held";
  RunFor(0.2);
  EXPECT_EQ(widget->color, (Color{1, 1, 0, 1})) << "released";
  auto* button = e.GetComponent<Button>();
  ASSERT_NE(widget->GetSprite(), nullptr);
  EXPECT_EQ(widget->GetSprite()->path, "Textures/UI/Buttons/button_green");
  button->SetInteractable(false);
  // The disabled colour replaces the widget's own instead of tinting it, since a product would
  // have left blue at 0. It must show at once, as no frame runs after SetInteractable.
  EXPECT_EQ(widget->color, (Color{0.3f, 0.3f, 0.3f, 1}));
  ASSERT_NE(widget->GetSprite(), nullptr);
  EXPECT_EQ(widget->GetSprite()->path, "Textures/UI/Buttons/button_green_disabled");
  button->SetInteractable(true);
  // Both the colour and the sprite from the template must come back, so the button has to keep the
  // originals while it shows its disabled look.
  EXPECT_EQ(widget->color, (Color{1, 1, 0, 1}));
  EXPECT_EQ(widget->GetSprite()->path, "Textures/UI/Buttons/button_green");
}

TEST_F(UiTest, DraggingAScrollPanelMovesItsContentUnderItsWindowAndClicksNothing) {
  Entity& map = Build(R"(<Entity name="Map"><ClickProbe/><Panel depth="3" clipping="true" clipSize="1280 400"/>
      <DragScroll/><SpringMover/>
      <Entity name="Level" position="100 0"><SpriteWidget size="200 100" fitCollider="true"/><BoxCollider/>
        <Button target="." onClick="Pressed"/></Entity>
    </Entity>)");
  auto* probe = map.GetComponent<ClickProbe>();
  Step();
  SpringMover::Begin(map, {-900, 0}, 0.001f);  // gliding, slowly enough to leave the drag exact
  Step();
  // Taken after the glide has begun, so the little it has already moved does not count towards the
  // drag.
  const Vec2 before = map.LocalPosition();
  // The finger goes 200 left and 30 up in 4 moves. The sideways part must reach the map in full
  // and the upward part must be dropped.
  Drag({100, 0}, {-100, 30}, 4);
  EXPECT_TRUE(probe->heard.empty()) << "a drag is no click";
  EXPECT_NEAR(map.LocalPosition().x - before.x, -200, 0.05f);
  EXPECT_NEAR(map.LocalPosition().y, 0, 1e-4f) << "it scrolls sideways only";
  // The offset mirrors the position, so the window stays in place on the screen while the content
  // slides beneath it.
  EXPECT_NEAR(map.GetComponent<Panel>()->clipOffset.x, -map.LocalPosition().x, 0.01f);
  EXPECT_FALSE(map.GetComponent<SpringMover>()->Enabled()) << "the finger stops the glide";

  // Level sits 100 right of the map's origin, so this aims at its centre wherever the drag left
  // the map, near -100. The hit area must have moved along with the picture.
  Tap({map.LocalPosition().x + 100, 0});
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"Pressed:Level"})) << "a tap on the moved button clicks it";
}

// The bar is 200 wide and centred, so a finger at x means (x + 100) / 200. The drag ends at 50,
// giving 0.75, and the tap at -90 gives 0.05, which shows that a press without movement sets the
// value too.
TEST_F(UiTest, PressingAndDraggingASliderSetsItsValueFromTheFinger) {
  Entity& bar = Build(R"(<Entity name="Volume"><Widget size="200 30" fitCollider="true"/><BoxCollider/>
      <Slider foreground="Fill" value="0"/>
      <Entity name="Fill" position="-100 0"><TextureWidget size="200 20" pivot="0 0.5" fillMethod="1"/></Entity>
    </Entity>)");
  Step();
  auto* slider = bar.GetComponent<Slider>();
  Drag({-50, 0}, {50, 0}, 4);
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  Tap({-90, 0});
  EXPECT_NEAR(slider->Value(), 0.05f, 1e-4f);
}

}  // namespace
}  // namespace lh::test
