// What the canvas makes of fills, nine-slice borders, clip rectangles and text.

#include <SDL_image.h>

#include "engine/core/Entity.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontStore.h"
#include "engine/render/SpriteStore.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace lh::test {
namespace {

/// Draws one quad as configured by the test.
class QuadProbe : public Drawable {
 public:
  // What a test sets here is used at every draw, except for the transform, which Draw replaces.
  QuadDraw quad;
  static void Describe(ClassInfo<QuadProbe>&) {}
  void Draw(Canvas& canvas) override {
    // Working on a copy leaves the test's quad as configured. The transform is taken from the
    // entity at draw time, so a probe under a root has its rect measured in that root's units.
    QuadDraw q = quad;
    q.transform = GetEntity().WorldMatrix();
    canvas.Submit(q);
  }
};

/// A white square of 200 × 200 virtual pixels in the middle of a 1280 × 720 frame.
constexpr float kSide = 200;

// One way of filling the square, with a point that tells it from its mirror image or its unfilled
// state.
struct FillCase {
  const char* name;
  FillMethod fill;
  float amount;
  // The side the fill starts from, which depends on the method: 0 left and 1 right for Horizontal,
  // 0 bottom and 1 top for Vertical, 0 bottom, 1 right and 2 top for Radial360.
  int origin;
  bool clockwise;
  Vec2 litAt;   ///< a point of the square (0..1 from its bottom-left) that shows
  Vec2 darkAt;  ///< one that does not
  // When set, litAt is not looked at and the whole frame has to be black instead.
  bool nothingShows = false;
  friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, OnlyTheFilledShareOfThePictureShows) {
  const FillCase c = GetParam();
  Entity& root = AddRoot("UI Root", "Default", 0);
  auto& probe = world->CreateEntity("Bar", &root).AddComponent<QuadProbe>();
  probe.quad.sprite = world->GetSystem<SpriteStore>()->Find("Textures/white");
  // Centre and size: the square covers x 540 to 740 and y 260 to 460 of the frame.
  probe.quad.rect = {{0, 0}, {kSide, kSide}};
  probe.quad.fill = c.fill;
  probe.quad.fillAmount = c.amount;
  probe.quad.fillOrigin = c.origin;
  probe.quad.fillClockwise = c.clockwise;
  Draw();
  // Turns a point of the square into a frame pixel. The y term is subtracted because uv runs
  // upwards and pixel rows run down: {0.75, 0.75} becomes 690, 310.
  auto at = [&](Vec2 uv) {
    return At(static_cast<int>(640 + (uv.x - 0.5f) * kSide), static_cast<int>(360 - (uv.y - 0.5f) * kSide));
  };
  if (!c.nothingShows) {
    EXPECT_EQ(at(c.litAt), (Pixel{255, 255, 255})) << c.name;
  } else {
    EXPECT_EQ(LitPixels(0, 0, 1280, 720), 0) << c.name;
  }
  EXPECT_EQ(at(c.darkAt), kBlack) << c.name;
}

// "whole" passes an amount of 0.1 to show that FillMethod::None ignores it; its dark point, at x
// 780, lies beside the square. In the radial cases the start side and direction decide the lit
// part: three quarters clockwise from the bottom pass left, top and right, leaving the lower right
// quarter dark. A tenth is 36 degrees, and {0.9, 0.4} lies about 14 degrees past the right.
INSTANTIATE_TEST_SUITE_P(
    Render, FillTest,
    ::testing::Values(FillCase{"whole", FillMethod::None, 0.1f, 0, true, {0.9f, 0.9f}, {1.2f, 0.5f}},
                      FillCase{"half from the left", FillMethod::Horizontal, 0.5f, 0, true, {0.3f, 0.5f}, {0.7f, 0.5f}},
                      FillCase{"half from the right", FillMethod::Horizontal, 0.5f, 1, true, {0.7f, 0.5f}, {0.3f, 0.5f}},
                      FillCase{"quarter from the bottom", FillMethod::Vertical, 0.25f, 0, true, {0.5f, 0.1f}, {0.5f, 0.4f}},
                      FillCase{"quarter from the top", FillMethod::Vertical, 0.25f, 1, true, {0.5f, 0.9f}, {0.5f, 0.6f}},
                      FillCase{"empty bar", FillMethod::Horizontal, 0, 0, true, {}, {0.02f, 0.5f}, true},
                      FillCase{"radial quarter clockwise from the top", FillMethod::Radial360, 0.25f, 2, true,
                               {0.75f, 0.75f}, {0.25f, 0.75f}},
                      FillCase{"radial quarter counter-clockwise from the top", FillMethod::Radial360, 0.25f, 2,
                               false, {0.25f, 0.75f}, {0.75f, 0.75f}},
                      FillCase{"radial three quarters clockwise from the bottom", FillMethod::Radial360, 0.75f, 0,
                               true, {0.75f, 0.75f}, {0.75f, 0.25f}},
                      FillCase{"radial a tenth clockwise from the right", FillMethod::Radial360, 0.1f, 1, true,
                               {0.9f, 0.4f}, {0.9f, 0.6f}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must stay
      // unique after the replacement. The cast is needed because isalnum is undefined for negative
      // char values.
      for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(RenderTest, NineSliceBordersKeepTheirSizeWhenStretched) {
  // A 40 × 40 picture with a red border 10 pixels wide around a green middle.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  const SDL_Rect middle{10, 10, 20, 20};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  IMG_SavePNG(s, (media.Path() / "Textures/frame.png").c_str());
  SDL_FreeSurface(s);

  Entity& root = AddRoot("UI Root", "Default", 0);
  auto& probe = world->CreateEntity("Panel", &root).AddComponent<QuadProbe>();
  probe.quad.sprite = world->GetSystem<SpriteStore>()->Find("Textures/frame");
  probe.quad.rect = {{0, 0}, {300, 120}};  // drawn from x 490 to 790, y 300 to 420
  // Borders in the picture's own pixels. Without them the 40 pixel picture would be stretched 7.5
  // times across and 3 times down, making the red 75 pixels wide at the sides and 30 high at the
  // top.
  probe.quad.slice = {10, 10, 10, 10};
  Draw();
  EXPECT_EQ(At(490 + 5, 360), kRed);     // left border, 10 pixels wide
  EXPECT_EQ(At(490 + 15, 360), kGreen);  // stretched, it would still be red here
  EXPECT_EQ(At(790 - 5, 360), kRed);
  EXPECT_EQ(At(640, 300 + 5), kRed);
  EXPECT_EQ(At(640, 300 + 15), kGreen);
  EXPECT_EQ(At(640, 360), kGreen);
}

TEST_F(RenderTest, ClipRectangleHidesWhatLiesOutsideIt) {
  Entity& root = AddRoot("UI Root", "Default", 0);
  auto& probe = world->CreateEntity("Row", &root).AddComponent<QuadProbe>();
  probe.quad.sprite = world->GetSystem<SpriteStore>()->Find("Textures/white");
  probe.quad.rect = {{0, 0}, {kSide, kSide}};
  // A virtual pixel is 1/360 of a world unit, as 720 of them span 2 units. The height of 1 unit is
  // 360 pixels, more than the square's 200, so the clip cuts sideways only.
  probe.quad.clip = Rect{{-50.0f / 360, 0}, {100.0f / 360, 1}};  // world units: virtual x −100..0
  Draw();
  EXPECT_EQ(At(640 - 50, 360), (Pixel{255, 255, 255}));
  // Inside the square, but to the right of the clip's edge at x 640.
  EXPECT_EQ(At(640 + 50, 360), kBlack);
  EXPECT_EQ(At(640 - 150, 360), kBlack);
}

class TextTest : public RenderTest {
 protected:
  TextTest() {
    const auto shipped = ResourceFolder() / "Fonts";
    std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // directory_iterator throws on a missing folder, hence the check. If several .ttf files are
    // there, the last one visited is used, and the order of visiting is unspecified.
    if (std::filesystem::exists(shipped)) {
      for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().extension() == ".ttf") font = entry.path();
      }
    }
    render->Fonts().SetFallbackFile(font);
  }
};

TEST_F(TextTest, LabelSetsTextInsideItsBoxOnly) {
  Entity& root = AddRoot("UI Root", "Default", 0);
  Entity& label = world->CreateEntity("Label", &root);
  label.SetLocalPosition({-200, 100});  // box 400 × 100: x 240..640, y 210..310
  auto& text = label.AddComponent<TextRenderer>();
  text.text = "Gold 15";
  text.fontSize = 48;
  text.size = {400, 100};
  text.color = {1, 1, 0, 1};
  Draw();
  const int inside = LitPixels(240, 210, 640, 310);
  // Rules out a blank frame, for which the comparison below would hold as 0 equal to 0.
  EXPECT_GT(inside, 400);
  EXPECT_EQ(LitPixels(0, 0, 1280, 720), inside);
  // Left aligned, the text starts at the box's left edge instead of its middle.
  EXPECT_EQ(LitPixels(240, 210, 290, 310), 0);
  // The change is made on the live component, so the next Draw has to lay the text out anew.
  text.alignment = HAlign::Left;
  Draw();
  EXPECT_GT(LitPixels(240, 210, 290, 310), 0);
}

TEST_F(TextTest, MeasuredTextGrowsWithFontSizeAndLines) {
  Canvas& canvas = render->GetCanvas();
  const Vec2 small = canvas.MeasureText("Gold 150", "", 20);
  const Vec2 large = canvas.MeasureText("Gold 150", "", 40);
  const Vec2 twoLines = canvas.MeasureText("Gold 150\nGems 3", "", 20);
  EXPECT_GT(small.x, 0);
  // The tolerance leaves room for glyph widths that do not scale exactly with the font size.
  EXPECT_NEAR(large.x / small.x, 2.0f, 0.2f);
  // The widest line sets the width, and "Gems 3" is narrower than "Gold 150".
  EXPECT_FLOAT_EQ(twoLines.x, small.x);
  EXPECT_GT(twoLines.y, small.y * 1.8f);
  // Empty text has no height either, not even that of one line.
  EXPECT_EQ(canvas.MeasureText("", "", 20), (Vec2{0, 0}));
  // The last argument is the width to wrap at; each word alone fits into it, so breaking between
  // words is enough.
  const Vec2 wrapped = canvas.MeasureText("one two three four five six", "", 20, 80);
  EXPECT_LE(wrapped.x, 80);
  EXPECT_GT(wrapped.y, small.y * 2);
}

}  // namespace
}  // namespace lh::test
