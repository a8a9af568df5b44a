#pragma once
// A render world drawing into a 320 × 180 window with the opengl renderer on the offscreen video
// driver (so 1 window pixel is 4 virtual pixels). Skipped where no opengl renderer can be had.

#include <gtest/gtest.h>

#include <SDL.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

  /// Writes the 8 × 8 picture `Textures/<name>`, transparent but for the rectangles given.
  void AddPicture8(const std::string& name, const std::vector<std::pair<SDL_Rect, SDL_Color>>& fills) const {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    for (const auto& [rect, c] : fills) SDL_FillRect(picture, &rect, SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a));
    std::filesystem::create_directories(media.Path() / "Textures");
    ASSERT_EQ(IMG_SavePNG(picture, (media.Path() / ("Textures/" + name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
  }

  /// Draws the frame in the window and reads it back.
  void DrawWindow() {
    render->RenderFrame();
    if (frame) SDL_FreeSurface(frame);
    frame = render->ReadPixels();
    ASSERT_NE(frame, nullptr);
  }
};

}  // namespace lh::test
