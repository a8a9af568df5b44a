// Texture filtering on a renderer that filters (opengl, in a window on the offscreen video driver):
// a picture drawn at its own size is sampled nearest and a scaled one linear, even when one picture
// is drawn both ways in one frame. Skipped where no opengl renderer can be had.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Entity.h"
#include "tests/engine/render/GlWindowFixture.h"

namespace lh::test {
namespace {

/// Whether the pixel is neither the picture's red nor its blue nor the black around it: a blend of
/// the two halves that only linear sampling of a scaled picture makes.
bool Blended(const Pixel& p) { return p != kRed && p != kBlue && p != kBlack; }

class FilteringTest : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped()) return;
    // A picture of two halves, red and blue, with a hard edge between them.
    AddPicture8("halves", {{{0, 0, 4, 8}, {255, 0, 0, 255}}, {{4, 0, 4, 8}, {0, 0, 255, 255}}});
    root = &AddRoot("Root", "Default", 0);
  }

  int BlendedPixels(int x0, int y0, int x1, int y1) const {
    int blended = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) blended += Blended(At(x, y)) ? 1 : 0;
    }
    return blended;
  }

  Entity* root = nullptr;
};

TEST_F(FilteringTest, APictureAtItsOwnSizeKeepsItsEdgeAndAScaledOneIsSmoothed) {
  // The window is 320 × 180 pixels for 1280 × 720 virtual ones: local sizes are 4 × the pixels.
  SpriteRenderer& scaled = AddSprite(*root, "Textures/halves", {-320, 0});
  scaled.GetEntity().SetLocalScale({6, 6});  // 12 × 12 pixels on screen
  DrawWindow();
  const int smoothed = BlendedPixels(80 - 40, 90 - 30, 80 + 40, 90 + 30);
  EXPECT_GT(smoothed, 0) << "a scaled picture is sampled linear";

  // The same picture once more, pixel for pixel, after the scaled one in the same frame.
  SpriteRenderer& exact = AddSprite(*root, "Textures/halves", {320, 0}, 1);
  exact.GetEntity().SetLocalScale({4, 4});  // 8 × 8 pixels on screen: its own size
  DrawWindow();
  EXPECT_EQ(BlendedPixels(240 - 8, 90 - 8, 240 + 8, 90 + 8), 0) << "a picture at its own size keeps its edge";
  EXPECT_EQ(BlendedPixels(80 - 40, 90 - 30, 80 + 40, 90 + 30), smoothed)
      << "the scaled one drawn before it in the frame is still sampled linear";
}

}  // namespace
}  // namespace lh::test
