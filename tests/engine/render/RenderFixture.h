#pragma once
// A world over a small resource store that the test writes itself (pictures of one colour each), with
// the sprite store and the render system; frames are drawn offscreen with the software renderer and
// read back pixel by pixel.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

/// A resource folder with the scene list and layer names a world needs ("UI" is layer 5), and
/// whatever pictures a test adds.
class MediaFolder {
 public:
  MediaFolder();
  const std::filesystem::path& Path() const { return folder_.Path(); }
  /// A PNG of one colour at resource path `path` ("Textures/red").
  void AddPicture(const std::string& path, int width, int height, SDL_Color color) const;

 private:
  TempFolder folder_;
};

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

inline constexpr Pixel kBlack{0, 0, 0};
inline constexpr Pixel kRed{255, 0, 0};
inline constexpr Pixel kGreen{0, 255, 0};
inline constexpr Pixel kBlue{0, 0, 255};

class RenderTest : public ::testing::Test {
 protected:
  RenderTest();
  ~RenderTest() override;

  /// A root scaled 1/360 (local units are virtual pixels) on `layer`, with a camera child.
  Entity& AddRoot(const std::string& name, const std::string& layer, int depth);
  /// A sprite of picture `path` at local `position` (virtual pixels from the centre, y up).
  SpriteRenderer& AddSprite(Entity& root, const std::string& path, Vec2 position, int sortingOrder = 0);
  /// Draws the frame at `width` × `height` pixels and keeps the picture.
  void Draw(int width = 1280, int height = 720);
  Pixel At(int x, int y) const;
  /// Pixels within the rectangle that differ from black.
  int LitPixels(int x0, int y0, int x1, int y1) const;

  MediaFolder media;
  ComponentRegistry registry;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  SDL_Surface* frame = nullptr;
};

}  // namespace lh::test
