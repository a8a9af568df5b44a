// Runs of pictures sent in one call on the opengl renderer: the window shows the same pixels as when
// every picture is copied by itself, whatever breaks the runs (another picture, a tint, scaled
// sampling, a turned or mirrored picture in between), and the runs take fewer calls.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "tests/engine/render/GlWindowFixture.h"

namespace lh::test {
namespace {

class QuadRunTest : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped()) return;
    // 8 × 8 pixels in 2 × 2 squares of four colours, so that smoothing and rounding would show.
    const SDL_Color colors[4] = {{255, 0, 0, 255}, {0, 200, 40, 255}, {30, 60, 255, 255}, {250, 250, 20, 128}};
    std::vector<std::pair<SDL_Rect, SDL_Color>> squares;
    for (int y = 0; y < 8; y += 2) {
      for (int x = 0; x < 8; x += 2) squares.push_back({{x, y, 2, 2}, colors[(x / 2 + y / 2) % 4]});
    }
    AddPicture8("checks", squares);
    root = &AddRoot("Root", "Default", 0);
  }

  /// A row of overlapping pictures at its own size from virtual (x, y), each `step` to the right.
  void AddRow(float x, float y, int count, float step = 20) {
    for (int i = 0; i < count; ++i) AddSprite(*root, "Textures/checks", {x + i * step, y}).GetEntity().SetLocalScale({4, 4});
  }

  /// Draws the frame with and without runs: the pixels must agree; returns the calls of each.
  std::pair<int, int> CompareWithCopies() {
    DrawWindow();
    SDL_Surface* batched = frame;
    frame = nullptr;
    const int batchedCalls = render->LastStats().drawCalls;
    render->GetCanvas().SetBatching(false);
    DrawWindow();
    const int copiedCalls = render->LastStats().drawCalls;
    int differing = 0;
    for (int y = 0; y < frame->h; ++y) {
      const auto* a = static_cast<const Uint8*>(batched->pixels) + y * batched->pitch;
      const auto* b = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
      for (int x = 0; x < frame->w; ++x) differing += std::memcmp(a + 4 * x, b + 4 * x, 4) != 0 ? 1 : 0;
    }
    SDL_FreeSurface(batched);
    EXPECT_EQ(differing, 0) << "pixels that differ between one call per run and one copy per picture";
    return {batchedCalls, copiedCalls};
  }

  Entity* root = nullptr;
};

TEST_F(QuadRunTest, OneRunOfOverlappingPicturesIsOneCallWithTheSamePixels) {
  for (int row = 0; row < 6; ++row) AddRow(-600, -300 + row * 100.0f, 50, 23.5f);
  const auto [batched, copied] = CompareWithCopies();
  EXPECT_EQ(batched, 1);
  EXPECT_EQ(copied, 300);
}

TEST_F(QuadRunTest, WhatBreaksARunKeepsItsPlaceOnScreen) {
  AddRow(-600, 200, 10);
  // Another picture over the row, then the same row's picture again over that.
  AddSprite(*root, "Textures/green", {-500, 200});
  AddRow(-560, 210, 10);
  // A tint with alpha between two runs.
  AddRow(-600, 60, 5);
  AddSprite(*root, "Textures/checks", {-540, 64}).color = {1, 0.5f, 0.5f, 0.5f};
  AddRow(-560, 68, 5);
  // Scaled pictures (sampled linear) in a run of their own, then at their own size (nearest) again.
  for (int i = 0; i < 6; ++i) {
    AddSprite(*root, "Textures/checks", {-200 + i * 45.0f, 60}).GetEntity().SetLocalScale({6.5f, 5});
  }
  AddRow(-190, 70, 6, 41);
  // A turned picture and a mirrored one, each between pictures of the run they break.
  AddRow(100, -100, 4);
  AddSprite(*root, "Textures/checks", {140, -96}).GetEntity().SetLocalRotation(30);
  AddRow(130, -92, 4);
  AddRow(150, -88, 4);
  // A mirrored picture (sampled linear) between scaled ones, whose run it breaks.
  for (int i = 0; i < 4; ++i) AddSprite(*root, "Textures/checks", {300 + i * 30.0f, 150}).GetEntity().SetLocalScale({5, 5});
  SpriteRenderer& mirrored = AddSprite(*root, "Textures/checks", {340, 160});
  mirrored.GetEntity().SetLocalScale({5, 5});
  mirrored.flipX = true;
  for (int i = 0; i < 4; ++i) AddSprite(*root, "Textures/checks", {320 + i * 30.0f, 170}).GetEntity().SetLocalScale({5, 5});
  // Draw order decided by sorting order, not by creation.
  AddSprite(*root, "Textures/red", {-100, -250}, 2);
  AddRow(-160, -250, 8);
  const auto [batched, copied] = CompareWithCopies();
  EXPECT_LT(batched, copied);
  EXPECT_GT(batched, 8) << "each break starts a new run";
}

}  // namespace
}  // namespace lh::test
