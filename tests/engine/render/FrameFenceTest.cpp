// The frame fence on the renderers it meets: on SDL's opengl renderer (a window on the offscreen
// video driver) it fences the frames and the pictures stay what was drawn; on the software renderer
// it stands aside. Skipped where no opengl renderer can be had.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/FrameFence.h"
#include "tests/support/LeakCheck.h"

namespace lh::test {
namespace {

class FrameFenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("fence", 0, 0, 64, 32, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    fence.Detach();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  /// Makes the window's renderer from the named driver; false if this machine has none.
  bool MakeRenderer(const char* driver) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, driver) == 0;
  }
  /// Clears to a colour that changes with the frame, presents it and reads the last one back.
  Uint32 PresentFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      SDL_SetRenderDrawColor(renderer, Uint8(i), 0, 200, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      fence.AfterPresent();
    }
    // What is read back is the frame after the last one presented: draw the last colour again.
    SDL_SetRenderDrawColor(renderer, Uint8(frames - 1), 0, 200, 255);
    SDL_RenderClear(renderer);
    Uint32 pixel = 0;
    SDL_Rect one{10, 10, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    return pixel;
  }

  IgnoredLeaks glDriverLeaks;  // the GL driver keeps allocations of its own for the process
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  FrameFence fence;
};

TEST_F(FrameFenceTest, FencesTheFramesOfTheOpenGlRendererAndTheyStayWhatWasDrawn) {
  if (!MakeRenderer("opengl")) GTEST_SKIP() << "no opengl renderer here";
  fence.Attach(renderer);
  EXPECT_TRUE(fence.Active());
  EXPECT_EQ(PresentFrames(30), 0xFF1D00C8u) << "the 30th frame's colour";
  fence.Detach();
  EXPECT_FALSE(fence.Active());
}

TEST_F(FrameFenceTest, StandsAsideOnTheSoftwareRenderer) {
  ASSERT_TRUE(MakeRenderer("software"));
  fence.Attach(renderer);
  EXPECT_FALSE(fence.Active());
  EXPECT_EQ(PresentFrames(5), 0xFF0400C8u);
}

}  // namespace
}  // namespace lh::test
