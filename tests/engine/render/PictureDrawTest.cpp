// A sprite renderer hands the canvas its whole picture in short (a PictureDraw); the frame must be
// the same to the byte as with the same pictures handed over as quads, whatever the picture's size,
// mirroring, turn, tint or place.

#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "tests/engine/render/RenderFixture.h"

namespace lh::test {
namespace {

/// Draws what the sprite renderer beside it would, as a quad.
class QuadTwin : public Drawable {
 public:
  const SpriteRenderer* model = nullptr;
  static void Describe(ClassInfo<QuadTwin>&) {}
  void Draw(Canvas& canvas) override {
    QuadDraw quad;
    quad.sprite = model->GetSprite();
    quad.transform = GetEntity().WorldMatrix();
    quad.rect = {{0, 0}, model->DrawnSize()};
    quad.color = model->color;
    quad.flipX = model->flipX;
    quad.flipY = model->flipY;
    quad.key = {model->sortingOrder, 0};
    canvas.Submit(quad);
  }
};

struct PictureCase {
  const char* name;
  Vec2 size;  ///< of the sprite renderer (zero: the picture's own)
  Vec2 scale{1, 1};
  float rotation = 0;
  bool flipX = false, flipY = false;
  Color tint{1, 1, 1, 1};
  Vec2 position{0, 0};
  friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }
};

class PictureDrawTest : public RenderTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  /// A 16 × 16 picture of four quarters (red, green, blue and a half-transparent white), so that
  /// any mirroring or turn shows.
  void AddQuarters() const {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    const SDL_Color colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    for (int i = 0; i < 4; ++i) {
      const SDL_Rect quarter{(i % 2) * 8, (i / 2) * 8, 8, 8};
      const SDL_Color c = colors[i];
      SDL_FillRect(picture, &quarter, SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a));
    }
    ASSERT_EQ(IMG_SavePNG(picture, (media.Path() / "Textures/quarters.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
  }

  std::vector<Uint8> Pixels() const {
    std::vector<Uint8> pixels(static_cast<size_t>(frame->pitch) * frame->h);
    std::memcpy(pixels.data(), frame->pixels, pixels.size());
    return pixels;
  }
};

TEST_P(PictureDrawTest, SpriteRenderersDrawWhatTheSameQuadsDraw) {
  const PictureCase c = GetParam();
  AddQuarters();
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  // Three copies, overlapping, the middle one in another tint: each keeps its own.
  const Color tints[3] = {c.tint, {0.2f, 1, 0.6f, 0.8f}, c.tint};
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer& s = AddSprite(root, "Textures/quarters", c.position + Vec2{30.0f * i, 10.0f * i}, i % 2);
    s.size = c.size;
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    s.color = tints[i];
    s.GetEntity().SetLocalScale(c.scale);
    s.GetEntity().SetLocalRotation(c.rotation);
    sprites.push_back(&s);
  }
  Draw();
  const std::vector<Uint8> drawn = Pixels();
  ASSERT_GT(LitPixels(0, 0, 1280, 720), 0);

  for (SpriteRenderer* s : sprites) {
    s->SetEnabled(false);
    s->GetEntity().AddComponent<QuadTwin>().model = s;
  }
  Draw();
  EXPECT_TRUE(Pixels() == drawn) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Render, PictureDrawTest,
    ::testing::Values(PictureCase{"at its own size", {}},
                      PictureCase{"stretched", {90, 50}},
                      PictureCase{"mirrored left to right", {60, 60}, {1, 1}, 0, true},
                      PictureCase{"mirrored top to bottom", {60, 60}, {1, 1}, 0, false, true},
                      PictureCase{"of negative width", {-60, 60}},
                      PictureCase{"under a mirroring scale", {}, {3, -2}},
                      PictureCase{"turned and mirrored", {60, 40}, {1, 1}, 30, true},
                      PictureCase{"tinted half transparent", {60, 60}, {1, 1}, 0, false, false, {1, 0.5f, 0.25f, 0.5f}},
                      PictureCase{"half outside the frame", {80, 80}, {1, 1}, 0, false, false, {1, 1, 1, 1}, {600, -350}}));

}  // namespace
}  // namespace lh::test
