// Where sprites land on the screen and which one is on top.

#include <SDL_image.h>

#include "engine/core/Entity.h"
#include "tests/engine/render/RenderFixture.h"

namespace lh::test {
namespace {

struct PlacementCase {
  int width, height;  ///< output pixels
  Vec2 position;      ///< sprite, virtual pixels from the centre, y up
  Vec2 cameraOffset;  ///< camera's local offset under the root, virtual pixels
  // GoogleTest finds PrintTo by argument lookup and uses it to show the parameter when a case
  // fails.
  friend void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " at " << c.position.x << "," << c.position.y << " camera "
         << c.cameraOffset.x << "," << c.cameraOffset.y;
  }
};

class SpritePlacementTest : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacementTest, SpriteCoversItsVirtualRectangleAtAnyWindowSize) {
  const PlacementCase c = GetParam();
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  // Child 0 is the camera, since AddRoot creates it before a sprite is added.
  root.Child(0).SetLocalPosition(c.cameraOffset);
  AddSprite(root, "Textures/red", c.position);
  Draw(c.width, c.height);

  // The red picture is 40 × 40 virtual pixels; one virtual pixel is height / 720 output pixels.
  const float scale = c.height / 720.0f;
  // Moving the camera shifts the picture the other way: a sprite at 100,50 seen from 3,-3 appears
  // at 97,53.
  const Vec2 seen = c.position - c.cameraOffset;
  auto pixel = [&](float vx, float vy) {
    // Output y grows downwards while virtual y grows upwards, hence the minus. At 640x480 the
    // scale is 2/3, so a sprite at -300,-200 has its centre near pixel 120,373.
    return At(static_cast<int>(c.width / 2.0f + (seen.x + vx) * scale),
              static_cast<int>(c.height / 2.0f - (seen.y + vy) * scale));
  };
  // Half the side is 20, so probes at 17 lie inside and probes at 23 outside. The margin of 3
  // absorbs rounding at the edges and is still 2 output pixels at the smallest height, 480.
  EXPECT_EQ(pixel(0, 0), kRed);
  EXPECT_EQ(pixel(-17, 17), kRed);
  EXPECT_EQ(pixel(17, -17), kRed);
  EXPECT_EQ(pixel(-23, 0), kBlack);
  EXPECT_EQ(pixel(23, 0), kBlack);
  EXPECT_EQ(pixel(0, 23), kBlack);
  EXPECT_EQ(pixel(0, -23), kBlack);
}

// The heights give scales of 1, 2/3 and 1.5, two of the sizes are 4:3 instead of 16:9, and the
// last two cases move the camera.
INSTANTIATE_TEST_SUITE_P(Render, SpritePlacementTest,
                         ::testing::Values(PlacementCase{1280, 720, {0, 0}, {0, 0}},
                                           PlacementCase{1280, 720, {-500, 250}, {0, 0}},
                                           PlacementCase{640, 480, {-300, -200}, {0, 0}},
                                           PlacementCase{1920, 1080, {410, -90}, {0, 0}},
                                           PlacementCase{1280, 720, {100, 50}, {3, -3}},
                                           PlacementCase{960, 720, {0, 0}, {60, 0}}));

struct OrderCase {
  int redOrder;
  int greenOrder;
  bool redSubmittedFirst;
  Pixel onTop;
  friend void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << "red " << c.redOrder << " green " << c.greenOrder << (c.redSubmittedFirst ? " red first" : " green first");
  }
};

class SortingOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrderTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  const OrderCase c = GetParam();
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  // Both creation orders are run because equal sorting orders are decided by it, while unequal
  // ones must ignore it.
  if (c.redSubmittedFirst) {
    AddSprite(root, "Textures/red", {0, 0}, c.redOrder);
    AddSprite(root, "Textures/green", {10, 0}, c.greenOrder);
  } else {
    AddSprite(root, "Textures/green", {10, 0}, c.greenOrder);
    AddSprite(root, "Textures/red", {0, 0}, c.redOrder);
  }
  Draw();
  // Red covers x from 620 to 660 and green from 630 to 670, so 645 lies in both, 625 in red alone
  // and 665 in green alone.
  EXPECT_EQ(At(640 + 5, 360), c.onTop);       // where both overlap
  EXPECT_EQ(At(640 - 15, 360), kRed);         // red alone
  EXPECT_EQ(At(640 + 25, 360), kGreen);       // green alone
}

INSTANTIATE_TEST_SUITE_P(Render, SortingOrderTest,
                         ::testing::Values(OrderCase{2, 1, true, kRed}, OrderCase{2, 1, false, kRed},
                                           OrderCase{1, 2, true, kGreen}, OrderCase{-3, 0, false, kGreen},
                                           // equal orders: the later one is on top
                                           OrderCase{0, 0, true, kGreen}, OrderCase{0, 0, false, kRed}));

struct CameraCase {
  int backDepth;
  int frontDepth;
  bool frontDrawsUi;  ///< the front camera culls the UI layer (else it draws nothing of it)
  Pixel onTop;
  friend void PrintTo(const CameraCase& c, std::ostream* out) {
    *out << "depths " << c.backDepth << "/" << c.frontDepth << (c.frontDrawsUi ? "" : ", front culls UI out");
  }
};

class CameraDepthTest : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraDepthTest, CameraDepthDecidesBeforeSortingOrder) {
  const CameraCase c = GetParam();
  Entity& back = AddRoot("Gameplay Root", "Default", c.backDepth);
  Entity& front = AddRoot("UI Root", "UI", c.frontDepth);
  // Bit 0 is the Default layer. The back camera draws Default too, so no camera is left for the
  // green UI sprite and red shows.
  if (!c.frontDrawsUi) front.Child(0).GetComponent<Camera>()->SetCullingMask(1u << 0);
  // Sorting order favours red by 100 to -100, so green can win at depths 0 and 1 only if depth is
  // compared first.
  AddSprite(back, "Textures/red", {0, 0}, 100);
  AddSprite(front, "Textures/green", {0, 0}, -100);
  Draw();
  EXPECT_EQ(At(640, 360), c.onTop);
}

INSTANTIATE_TEST_SUITE_P(Render, CameraDepthTest,
                         ::testing::Values(CameraCase{0, 1, true, kGreen}, CameraCase{1, 0, true, kRed},
                                           CameraCase{-5, 7, true, kGreen}, CameraCase{0, 1, false, kRed}));

TEST_F(RenderTest, TurnedSpriteTurnsItsFootprintAndKeepsItsTint) {
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  SpriteRenderer& bar = AddSprite(root, "Textures/white", {0, 0});
  // The 100 x 100 picture is stretched into a bar that reaches 100 to the left and right of the
  // centre and 10 above and below.
  bar.size = {200, 20};
  // White multiplied by the tint gives the tint itself, so the result can be compared with kGreen.
  bar.color = {0, 1, 0, 1};
  Draw();
  EXPECT_EQ(At(640 + 90, 360), kGreen);
  EXPECT_EQ(At(640, 360 - 90), kBlack);
  // The angle is in degrees. A quarter turn stands the bar upright, so the probes 90 above and
  // below light up and the one to the right goes dark.
  bar.GetEntity().SetLocalRotation(90);
  Draw();
  EXPECT_EQ(At(640, 360 - 90), kGreen);
  EXPECT_EQ(At(640, 360 + 90), kGreen);
  EXPECT_EQ(At(640 + 90, 360), kBlack);
}

TEST_F(RenderTest, CopiesOfOnePictureKeepTheirOwnTints) {
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  // White comes after blue, so a tint left over from the copy drawn before would show in the third
  // square.
  const Color tints[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    // The centres land at -300, -100, 100 and 300; with a width of 50 the copies do not touch.
    SpriteRenderer& s = AddSprite(root, "Textures/white", {-300.0f + 200 * i, 0});
    s.size = {50, 50};
    s.color = tints[i];
  }
  Draw();
  EXPECT_EQ(At(640 - 300, 360), kRed);
  EXPECT_EQ(At(640 - 100, 360), kBlue);
  EXPECT_EQ(At(640 + 100, 360), (Pixel{255, 255, 255}));
  EXPECT_EQ(At(640 + 300, 360), kGreen);
}

TEST_F(RenderTest, InactiveAndDisabledSpritesAreNotDrawn) {
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  SpriteRenderer& hidden = AddSprite(root, "Textures/red", {-100, 0});
  SpriteRenderer& disabled = AddSprite(root, "Textures/green", {100, 0});
  // These are two separate switches: one turns off the entity, the other just its renderer
  // component.
  hidden.GetEntity().SetActive(false);
  disabled.SetEnabled(false);
  Draw();
  // The entire frame is counted, so a sprite drawn in the wrong place is caught as well.
  EXPECT_EQ(LitPixels(0, 0, 1280, 720), 0);
  hidden.GetEntity().SetActive(true);
  Draw();
  EXPECT_EQ(At(640 - 100, 360), kRed);
}

TEST_F(RenderTest, ClearingCameraPaintsItsBackgroundUnderLaterCameras) {
  Entity& back = AddRoot("Gameplay Root", "Default", 0);
  Camera& camera = *back.Child(0).GetComponent<Camera>();
  // Depth 0 is painted before depth 1, so the blue fill lies beneath the red sprite. The probe at
  // 5,5 shows that the later camera does not wipe it.
  camera.clear = true;
  camera.backgroundColor = {0, 0, 1, 1};
  Entity& front = AddRoot("UI Root", "UI", 1);
  AddSprite(front, "Textures/red", {0, 0});
  Draw();
  EXPECT_EQ(At(5, 5), kBlue);
  EXPECT_EQ(At(640, 360), kRed);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  AddSprite(root, "Textures/green", {-200, 100});
  // Draw is not called in this test: SaveScreenshot has to produce the frame itself, at the size
  // set here.
  render->SetOffscreenSize(1280, 720);
  const auto file = media.Path() / "shot.png";
  ASSERT_TRUE(render->SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  // IMG_Load picks a pixel format that suits the file, so the picture is converted to RGBA32
  // before its bytes are read as r, g, b.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(picture->w, 1280);
  EXPECT_EQ(picture->h, 720);
  // Virtual -200,100 is column 440 and row 260, since rows count downwards.
  const auto* p = static_cast<const Uint8*>(picture->pixels) + (360 - 100) * picture->pitch + (640 - 200) * 4;
  EXPECT_EQ((Pixel{p[0], p[1], p[2]}), kGreen);
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace lh::test
