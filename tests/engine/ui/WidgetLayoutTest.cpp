// Widget geometry, panels, layout and bars: what the screens place and show, without drawing.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpringMover.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiFixture.h"

namespace lh::test {
namespace {

// The inverse of the UI root's scale of 0.0027777778, so the two must change together.
constexpr float kPixelsPerUnit = 360;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

/// A rectangle in the UI root's units (virtual pixels) from one in world units.
Rect InPixels(const Rect& r) { return {r.center * kPixelsPerUnit, r.size * kPixelsPerUnit}; }

// One placement of a 200 by 100 widget. The parent's scale acts on the widget's position as well
// as on its size.
struct GeometryCase {
  const char* name;
  Vec2 position;
  Vec2 pivot;
  float parentScale;
  Vec2 centre;  ///< expected, virtual pixels from the root's origin
  Vec2 size;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class WidgetGeometryTest : public UiTest, public ::testing::WithParamInterface<GeometryCase> {};

// The scale goes on a holder between the root and the widget, so the case covers an inherited
// scale and not the widget's own.
TEST_P(WidgetGeometryTest, PivotPlacesTheRectangleOnItsEntity) {
  const auto& c = GetParam();
  Entity& parent = Build("<Entity name=\"Holder\"/>");
  parent.SetLocalScale({c.parentScale, c.parentScale});
  Entity& e = Build("<Entity name=\"W\"><Widget size=\"200 100\"/></Entity>", &parent);
  e.SetLocalPosition(c.position);
  auto* w = e.GetComponent<Widget>();
  w->pivot = c.pivot;
  // No frame runs after the pivot and position are set, so the bounds must follow from the current
  // values and not from those of the last frame.
  const Rect bounds = InPixels(w->WorldBounds());
  ExpectNear(bounds.center, c.centre, "centre");
  ExpectNear(bounds.size, c.size, "size");
}

// In bottom_left the entity at (100, 50) is the lower left corner, so the centre is half a size
// further, at (200, 100). In right_edge_scaled the doubled scale puts the right edge at 20 and
// makes the width 400, so the centre lies at 20 - 200 = -180.
INSTANTIATE_TEST_SUITE_P(
    Widget, WidgetGeometryTest,
    ::testing::Values(GeometryCase{"centred", {0, 0}, {0.5f, 0.5f}, 1, {0, 0}, {200, 100}},
                      GeometryCase{"bottom_left", {100, 50}, {0, 0}, 1, {200, 100}, {200, 100}},
                      GeometryCase{"right_edge_scaled", {10, 0}, {1, 0.5f}, 2, {-180, 0}, {400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NestedPanelsMultiplyAlphaOrderByTheNearestPanelAndIntersectTheirClips) {
  Entity& outer = Build(R"(<Entity name="Outer"><Panel depth="3" alpha="0.5" clipping="true" clipSize="400 200"/>
      <Entity name="Inner" position="100 0"><Panel depth="7" alpha="0.5" clipping="true" clipSize="200 400"/>
        <Entity name="Icon"><Widget size="50 50" depth="2" color="1 1 1 0.8"/></Entity>
      </Entity>
      <Entity name="Loose"><Widget depth="9"/></Entity>
    </Entity>)");
  auto* icon = outer.FindPath("Inner/Icon")->GetComponent<Widget>();
  auto* loose = outer.FindPath("Loose")->GetComponent<Widget>();
  // Every panel above the widget counts, not just the nearest: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(icon->FinalAlpha(), 0.5f * 0.5f * 0.8f, 1e-6f);
  EXPECT_EQ(icon->Key(), (SortKey{7, 2}));
  EXPECT_EQ(loose->Key(), (SortKey{3, 9})) << "a widget draws with the nearest panel above it";
  // The panel's depth is compared before the widget's, so 3 against 7 settles it although Loose
  // has widget depth 9 and Icon 2.
  EXPECT_LT(loose->Key(), icon->Key());

  // The outer window spans -200 to 200 by -100 to 100. The inner one, centred at 100, spans 0 to
  // 200 by -200 to 200. What they share is 0 to 200 by -100 to 100, a square of 200 centred at
  // (100, 0).
  const Rect clip = InPixels(*icon->Clip());
  ExpectNear(clip.center, {100, 0}, "clip centre");
  ExpectNear(clip.size, {200, 200}, "clip: the outer panel's window cut by the inner one");
  // The icon itself covers only 75 to 125 across, so a yes at 150 shows that ShowsAt asks about
  // the clip and not about the widget's rectangle.
  EXPECT_TRUE(icon->ShowsAt(Vec2{150, 90} / kPixelsPerUnit));
  EXPECT_FALSE(icon->ShowsAt(Vec2{150, 110} / kPixelsPerUnit)) << "outside the outer window";
  EXPECT_FALSE(icon->ShowsAt(Vec2{-10, 0} / kPixelsPerUnit)) << "outside the inner window";

  // Scrolling the inner panel moves its content, not its window.
  Entity& inner = *outer.FindPath("Inner");
  // Shift must change the position and the clip offset by opposite amounts. The panel goes from
  // 100 to 40 and its offset to 60, so the window stays centred at 40 + 60 = 100 while the icon
  // moves to 40.
  SpringMover::Shift(inner, {-60, 0});
  ExpectNear(inner.GetComponent<Panel>()->clipOffset, {60, 0}, "clip offset");
  ExpectNear(InPixels(*icon->Clip()).center, {100, 0}, "clip centre after scrolling");
  ExpectNear(InPixels(icon->WorldBounds()).center, {40, 0}, "content after scrolling");
}

// One arrangement of five children in cells of 100 by 50. At most one child is taken out, either
// hidden or destroyed.
struct GridCase {
  const char* name;
  Grid::Arrangement arrangement;
  // The limit on a row when filling horizontally and on a column when filling vertically; 0 sets
  // no limit.
  int maxPerLine;
  Vec2 pivot;
  int hidden;     ///< child made inactive, or −1
  int destroyed;  ///< child destroyed, or −1
  std::vector<Vec2> expected;  ///< positions of the laid-out children, in child order
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridLayoutTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesTheShownChildrenOnCellsWithoutGaps) {
  const auto& c = GetParam();
  Entity& grid = Build(R"(<Entity name="Grid"><Grid cellWidth="100" cellHeight="50"/>
      <Entity name="a"/><Entity name="b"/><Entity name="c"/><Entity name="d"/><Entity name="e"/></Entity>)");
  auto* layout = grid.GetComponent<Grid>();
  layout->arrangement = c.arrangement;
  layout->maxPerLine = c.maxPerLine;
  layout->pivot = c.pivot;
  if (c.hidden >= 0) grid.Child(c.hidden).SetActive(false);
  // No frame runs before Reposition, so a child destroyed just now must already be left out and
  // must not hold a cell until it is cleaned up.
  if (c.destroyed >= 0) world->Destroy(grid.Child(c.destroyed));
  layout->Reposition();
  const auto cells = layout->Cells();
  // Stops the test on a mismatch, because the loop below indexes the expected positions by cell.
  ASSERT_EQ(cells.size(), c.expected.size());
  for (size_t i = 0; i < cells.size(); ++i) ExpectNear(cells[i]->LocalPosition(), c.expected[i], cells[i]->Name().c_str());
}

// With pivot (0, 1) the first cell sits on the grid's origin and later rows go down. In
// rows_of_two the fifth child takes column 0 of row 2, at (0, -100). With a centred pivot the
// cells spread evenly about the origin: four in a row reach from -150 to 150, and two rows of two
// sit at 50 to each side and 25 above and below. The gap of the removed child closes in both.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridLayoutTest,
    ::testing::Values(
        GridCase{"one_row", Grid::Arrangement::Horizontal, 0, {0, 1}, -1, -1,
                 {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        GridCase{"rows_of_two", Grid::Arrangement::Horizontal, 2, {0, 1}, -1, -1,
                 {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        GridCase{"columns_of_two", Grid::Arrangement::Vertical, 2, {0, 1}, -1, -1,
                 {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        GridCase{"centred_without_the_hidden", Grid::Arrangement::Horizontal, 0, {0.5f, 0.5f}, 1, -1,
                 {{-150, 0}, {-50, 0}, {50, 0}, {150, 0}}},
        GridCase{"centred_without_the_destroyed", Grid::Arrangement::Horizontal, 2, {0.5f, 0.5f}, -1, 4,
                 {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TableSizesColumnsAndRowsToTheirLargestContent) {
  Entity& table = Build(R"(<Entity name="Table"><Table columns="2" padding="5 5"/>
      <Entity name="a"><Widget size="100 40"/></Entity>
      <Entity name="b"><Widget size="60 80"/></Entity>
      <Entity name="c"><Entity name="inner" position="10 0"><Widget size="120 20"/></Entity></Entity>
    </Entity>)");
  // The wait matters here, as the test never calls for a layout itself.
  Step();  // lays out when it starts
  // Columns 130 and 70 wide, rows 90 and 30 high; each box's top-left corner 5 in from its cell's.
  ExpectNear(table.Child(0).LocalPosition(), {55, -25}, "a");
  // The second column starts at 130, so x is 130 + 5 + 30 = 165, and y is 5 + 40 = 45 down.
  ExpectNear(table.Child(1).LocalPosition(), {165, -45}, "b");
  // The table places the content's box, not the entity. The inner box reaches from -50 to 70
  // around c, so c must stand at 55 for the box to start at 5. The row starts at 90, giving 90 + 5
  // + 10 = 105 down.
  ExpectNear(table.Child(2).LocalPosition(), {55, -105}, "c: its box starts 10 right of it");
}

// One kind of foreground and one value to set, with all that the bar must then show. A foreground
// is either filled in part at full width or cut to a shorter width.
struct BarCase {
  const char* name;
  const char* foreground;
  float value;
  float fill;   ///< expected fill amount of the foreground
  float width;  ///< expected width of the foreground
  float thumbX; ///< expected thumb x, virtual pixels from the root
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class SliderTest : public UiTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SliderTest, ShowsItsValueByFillOrLengthAndPlacesTheThumb) {
  const auto& c = GetParam();
  Entity& bar = Build(std::string(R"(<Entity name="Bar" position="-100 0"><Slider foreground="Fill" thumb="Thumb" value="0.5"/>
      <Entity name="Fill">)") + c.foreground + R"(</Entity>
      <Entity name="Thumb" position="0 7"><Widget size="20 20"/></Entity>
    </Entity>)");
  auto* slider = bar.GetComponent<Slider>();
  // No slider value can be -1, so a callback that never came would show up in the comparison
  // below.
  float reported = -1;
  slider->onChange = [&](float v) { reported = v; };
  // The bar starts at 0.5 and each case sets another value, so there is a change to report each
  // time.
  slider->SetValue(c.value);
  // Asking for the base type finds a TextureWidget as well as a SpriteWidget, so one test body
  // serves both ways of showing the value.
  auto* fill = bar.FindPath("Fill")->GetComponent<PictureWidget>();
  EXPECT_FLOAT_EQ(slider->Value(), std::min(c.value, 1.0f));
  EXPECT_FLOAT_EQ(reported, slider->Value());
  EXPECT_NEAR(fill->FillAmount(), c.fill, 1e-5f);
  EXPECT_NEAR(fill->size.x, c.width, 1e-3f);
  EXPECT_NEAR(bar.FindPath("Thumb")->Position().x * kPixelsPerUnit, c.thumbX, 1e-2f);
  EXPECT_NEAR(bar.FindPath("Thumb")->LocalPosition().y, 7, 1e-4f) << "the thumb keeps its height";
}

// The bar stands at -100 and is 200 long, so the value 0.25 puts the thumb at -100 + 50 = -50. A
// texture with a fill method keeps its width of 200 and fills 0.25 of it, while a plain sprite
// shrinks to 50 and stays fully filled. The value 1.7 is held to 1, with the thumb at the far end,
// 100.
INSTANTIATE_TEST_SUITE_P(
    Slider, SliderTest,
    ::testing::Values(
        BarCase{"filled", R"(<TextureWidget size="200 20" pivot="0 0.5" fillMethod="1"/>)", 0.25f, 0.25f, 200, -50},
        BarCase{"stretched", R"(<SpriteWidget size="200 20" pivot="0 0.5"/>)", 0.25f, 1, 50, -50},
        BarCase{"clamped", R"(<TextureWidget size="200 20" pivot="0 0.5" fillMethod="3"/>)", 1.7f, 1, 200, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, LabelSizesItselfToItsTextWithTheRenderersFonts) {
  Entity& e = Build(R"(<Entity name="L"><Label text="Go" fontSize="40" overflow="1"/></Entity>)");
  auto* label = e.GetComponent<Label>();
  const Vec2 shortSize = label->size;
  EXPECT_GT(shortSize.x, 0);
  EXPECT_GT(shortSize.y, 0);
  // The new size is read with no frame in between, so SetText must measure the text itself. The
  // text has 20 characters against 2, hence well over three times the width, on the same single
  // line.
  label->SetText("Go to the next level");
  EXPECT_GT(label->size.x, shortSize.x * 3);
  EXPECT_NEAR(label->size.y, shortSize.y, 1e-3f);

  // This overflow mode keeps the width of 160 and lets only the height follow the text, unlike the
  // mode above, which fits both.
  Entity& wrapped = Build(R"(<Entity name="W"><Label text="Go" fontSize="40" size="160 10" overflow="2"/></Entity>)");
  auto* block = wrapped.GetComponent<Label>();
  const float oneLine = block->size.y;
  block->SetText("This Unit can not upgrade this item");
  EXPECT_FLOAT_EQ(block->size.x, 160) << "the width stays";
  EXPECT_GT(block->size.y, oneLine * 2) << "the text breaks into lines at the width";
}

struct TextScaleCase {
  const char* name;
  const char* label;  ///< the Label element
  float scale;
  // Equal bounds ask for one exact size. A range is used where the result depends on how wide the
  // font's letters are.
  float lowest, highest;  ///< the drawn font size lies between these
};
void PrintTo(const TextScaleCase& c, std::ostream* os) { *os << c.name; }

class TextScaleTest : public UiTest, public ::testing::WithParamInterface<TextScaleCase> {};

TEST_P(TextScaleTest, LabelsGrowAsFarAsTheirRectangleHoldsThem) {
  const auto& c = GetParam();
  Entity& e = Build(std::string(R"(<Entity name="L">)") + c.label + "</Entity>");
  const Label& label = *e.GetComponent<Label>();
  Canvas& canvas = world->GetSystem<RenderSystem>()->GetCanvas();
  // The canvas and DrawnFontSize must be given the same scale, so that the size is worked out for
  // the text scale the canvas has.
  canvas.SetTextScale(c.scale);
  const float drawn = label.DrawnFontSize(canvas, c.scale);
  EXPECT_GE(drawn, c.lowest);
  EXPECT_LE(drawn, c.highest);
  const bool wraps = label.wrap;
  // A width of 0 measures the text as a single line; a wrapping label is measured at the width it
  // breaks at.
  const Vec2 measured = canvas.MeasureText(label.text, label.font, drawn, wraps ? label.size.x : 0);
  // Only text that has grown must fit. A caption too long at its own size stays too long, and a
  // label that resizes to its text has no fixed rectangle to keep to.
  if (drawn > label.fontSize && label.overflow != Label::Overflow::Resize) {
    EXPECT_LE(measured.x, label.size.x + 0.5f) << "the text stays inside its rectangle";
    EXPECT_LE(measured.y, label.size.y + 0.5f) << "the text stays inside its rectangle";
  }
}

// The scale sets the upper limit: 20 * 1.5 = 30 with room to spare, and 20 * 1.25 = 25 for a label
// sized to its text. In grows_to_the_width the rectangle stops the growth somewhere strictly
// between 20 and 30, and a caption that does not fit at 30 is drawn at 30 in spite of the scale.
INSTANTIATE_TEST_SUITE_P(
    Label, TextScaleTest,
    ::testing::Values(
        TextScaleCase{"room_to_grow", R"(<Label text="Go" fontSize="20" size="400 100"/>)", 1.5f, 30, 30},
        TextScaleCase{"grows_to_the_width", R"(<Label text="Collect the coins" fontSize="20" size="230 100"/>)", 1.5f,
                      20.01f, 29.99f},
        TextScaleCase{"already_too_long_stays", R"(<Label text="A very long caption indeed" fontSize="30" size="60 40"/>)",
                      1.5f, 30, 30},
        TextScaleCase{"wrapped_grows_in_height",
                      R"(<Label text="Pick a stat and press its upgrade button." fontSize="20" wrap="true" size="200 90"/>)",
                      1.5f, 20, 30},
        TextScaleCase{"sized_to_text_grows_freely", R"(<Label text="Go" fontSize="20" overflow="1"/>)", 1.25f, 25, 25}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
