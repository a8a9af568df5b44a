#pragma once
// A render world drawing into a 320 × 180 window with the opengl renderer on the offscreen video
// driver (so 1 window pixel is 4 virtual pixels). Skipped where no opengl renderer can be had.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LeakCheck.h"

namespace lh::test {

/// The leak check's guard for the GL driver, held before the render fixture so that it outlives the window.
struct GlDriverLeaks {
  IgnoredLeaks ignored;
};

class GlWindowTest : protected GlDriverLeaks, public RenderTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    WindowOptions window;
    window.width = 320;
    window.height = 180;
    window.fullscreen = false;
    window.vsync = false;
    if (!render->OpenWindow(window) || render->RendererName() != "opengl") GTEST_SKIP() << "no opengl renderer here";
  }
  void TearDown() override { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }

  /// Draws the frame in the window and reads it back.
  void DrawWindow() {
    render->RenderFrame();
    if (frame) SDL_FreeSurface(frame);
    frame = render->ReadPixels();
    ASSERT_NE(frame, nullptr);
  }
};

}  // namespace lh::test
