// Pictures decoded and texts set before there is a renderer (a window's first frame, prepared while
// its GL driver loads): the renderer's first draws make their textures from them, and what is left
// undrawn is dropped after the first frame. A picture that cannot be read is left for its draw to
// report, as before.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/DataError.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace lh::test {
namespace {

class TexturePrepare : public ::testing::Test {
 protected:
  TexturePrepare() {
    media.AddPicture("Textures/red", 12, 7, {255, 0, 0, 255});
    red.file = media.Path() / "Textures/red.png";
    target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
  }
  ~TexturePrepare() override {
    cache.SetRenderer(nullptr);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  /// A text's picture of `width` × 3 pixels, counting the calls.
  SDL_Surface* SetText(int width) {
    ++setCount;
    return SDL_CreateRGBSurfaceWithFormat(0, width, 3, 32, SDL_PIXELFORMAT_RGBA32);
  }

  MediaFolder media;
  Sprite red;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  TextureCache cache;
  int setCount = 0;
};

TEST_F(TexturePrepare, TheFirstDrawsMakeTheirTexturesFromWhatWasPrepared) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  cache.Prepare(red);
  cache.PrepareText("title", [&] { return SetText(20); });
  cache.PrepareText("title", [&] { return SetText(20); });  // prepared once
  EXPECT_EQ(cache.PreparedCount(), 2u);
  EXPECT_EQ(setCount, 1);

  cache.SetRenderer(renderer);
  // The picture's file is gone: only what was decoded before can give its texture now.
  std::filesystem::remove(red.file);
  const TextureEntry& picture = cache.Get(red);
  ASSERT_NE(picture.texture, nullptr);
  EXPECT_EQ(picture.width, 12);
  EXPECT_EQ(picture.height, 7);
  const TextureEntry& text = cache.Text("title", [&] { return SetText(99); });
  ASSERT_NE(text.texture, nullptr);
  EXPECT_EQ(text.width, 20);
  EXPECT_EQ(setCount, 1);
  EXPECT_EQ(cache.PreparedCount(), 0u);
}

TEST_F(TexturePrepare, WhatTheFirstFrameDidNotDrawIsDropped) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  cache.PrepareText("never drawn", [&] { return SetText(5); });
  cache.EndFrame();  // no renderer yet: the frame was not drawn
  EXPECT_EQ(cache.PreparedCount(), 1u);
  cache.SetRenderer(renderer);
  cache.EndFrame();
  EXPECT_EQ(cache.PreparedCount(), 0u);
  cache.Text("never drawn", [&] { return SetText(5); });
  EXPECT_EQ(setCount, 2);
}

TEST_F(TexturePrepare, AnUnreadablePictureIsLeftForItsDrawToReport) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  Sprite broken;
  broken.file = media.Path() / "Textures/missing.png";
  cache.Prepare(broken);
  EXPECT_EQ(cache.PreparedCount(), 0u);
  cache.SetRenderer(renderer);
  EXPECT_THROW(cache.Get(broken), DataError);
}

}  // namespace
}  // namespace lh::test
