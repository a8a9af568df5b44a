/*
 * Builds a resource folder on disk, starts a world over it and reads drawn frames back pixel by
 * pixel. The pictures are written before the world is made, and the sprite store is added before
 * the render system. A test then adds a root with its camera, hangs sprites under it and calls
 * Draw, which leaves the picture in frame. At and LitPixels read that surface, so they need a Draw
 * first.
 */
#include "tests/engine/render/RenderFixture.h"

#include <SDL_image.h>

#include <fstream>

#include "engine/core/Entity.h"
#include "engine/render/SpriteStore.h"

namespace lh::test {
namespace fs = std::filesystem;

MediaFolder::MediaFolder() {
  fs::create_directories(Path() / "Scenes");
  fs::create_directories(Path() / "Settings");
  std::ofstream(Path() / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>\n";
  std::ofstream(Path() / "Scenes/Empty.xml") << "<Scene/>\n";
  std::ofstream(Path() / "Settings/Layers.xml")
      << "<Layers><Layer index=\"0\" name=\"Default\"/><Layer index=\"5\" name=\"UI\"/></Layers>\n";
}

void MediaFolder::AddPicture(const std::string& path, int width, int height, SDL_Color color) const {
  const fs::path file = Path() / (path + ".png");
  fs::create_directories(file.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
  ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

RenderTest::RenderTest() {
  RegisterEngineComponents(registry);
  media.AddPicture("Textures/red", 40, 40, {255, 0, 0, 255});
  media.AddPicture("Textures/green", 40, 40, {0, 255, 0, 255});
  media.AddPicture("Textures/blue", 40, 40, {0, 0, 255, 255});
  media.AddPicture("Textures/white", 100, 100, {255, 255, 255, 255});
  WorldOptions options;
  options.resources = media.Path();
  world = std::make_unique<World>(registry, options);
  world->AddSystem<SpriteStore>(world->GetResources());
  render = &world->AddSystem<RenderSystem>(*world);
}

RenderTest::~RenderTest() {
  if (frame) SDL_FreeSurface(frame);
  world.reset();
}

Entity& RenderTest::AddRoot(const std::string& name, const std::string& layer, int depth) {
  Entity& root = world->CreateEntity(name);
  // A local offset of 360 becomes one world unit, so the 720 virtual pixels of a frame's height
  // span two.
  root.SetLocalScale({1.0f / 360, 1.0f / 360});
  root.SetLayer(world->GetLayers().IndexOf(layer));
  Entity& eye = world->CreateEntity(name + " Camera", &root);
  Camera& camera = eye.AddComponent<Camera>();
  camera.depth = depth;
  // The mask has one bit per layer index: UI is layer 5, so its camera gets 32 and skips sprites
  // on Default.
  camera.SetCullingMask(1u << world->GetLayers().IndexOf(layer));
  return root;
}

SpriteRenderer& RenderTest::AddSprite(Entity& root, const std::string& path, Vec2 position, int sortingOrder) {
  Entity& e = world->CreateEntity(path, &root);
  // Taken from the root so that the root's camera, which culls by layer, sees the sprite.
  e.SetLayer(root.Layer());
  e.SetLocalPosition(position);
  auto& sprite = e.AddComponent<SpriteRenderer>();
  sprite.SetSprite(path);
  sprite.sortingOrder = sortingOrder;
  return sprite;
}

void RenderTest::Draw(int width, int height) {
  render->SetOffscreenSize(width, height);
  render->RenderFrame();
  // A test may draw more than once; the former picture is released before its pointer is
  // overwritten.
  if (frame) SDL_FreeSurface(frame);
  frame = render->ReadPixels();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->w, width);
  ASSERT_EQ(frame->h, height);
}

Pixel RenderTest::At(int x, int y) const {
  // Rows are stepped by pitch, since a surface row may be longer than its width times four bytes.
  const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
  const Uint8* p = row + x * 4;  // RGBA32: bytes r, g, b, a
  return {p[0], p[1], p[2]};
}

int RenderTest::LitPixels(int x0, int y0, int x1, int y1) const {
  int lit = 0;
  // Clamped to the frame because At does not check its bounds; x1 and y1 are exclusive.
  for (int y = std::max(y0, 0); y < std::min(y1, frame->h); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, frame->w); ++x) {
      if (At(x, y) != kBlack) ++lit;
    }
  }
  return lit;
}

}  // namespace lh::test
