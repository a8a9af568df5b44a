// Conversions between window points, virtual pixels and the world, which input and UI hit tests use.

#include "engine/core/Entity.h"
#include "tests/engine/render/RenderFixture.h"

namespace lh::test {
namespace {

struct ConversionCase {
  int width, height;  ///< window points (and pixels)
  Vec2 cameraAt;      ///< camera world position
  float size;         ///< orthographic size
  Vec2 window;        ///< a window point
  Vec2 world;         ///< the world point seen there
  friend void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " window " << c.window.x << "," << c.window.y;
  }
};

class CameraConversionTest : public RenderTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversionTest, WindowPointsMapToTheWorldAndBack) {
  const ConversionCase c = GetParam();
  render->SetOffscreenSize(c.width, c.height);
  Entity& eye = world->CreateEntity("Camera");
  eye.SetLocalPosition(c.cameraAt);
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = c.size;

  const Vec2 seen = camera.ScreenToWorldPoint(c.window);
  EXPECT_NEAR(seen.x, c.world.x, 1e-4f);
  EXPECT_NEAR(seen.y, c.world.y, 1e-4f);
  const Vec2 back = camera.WorldToScreenPoint(c.world);
  EXPECT_NEAR(back.x, c.window.x, 1e-2f);
  EXPECT_NEAR(back.y, c.window.y, 1e-2f);
  // Virtual pixels are window points scaled to a height of 720.
  const Vec2 virtualPoint = c.window * (720.0f / c.height);
  const Vec2 viaVirtual = camera.VirtualToWorldPoint(virtualPoint);
  EXPECT_NEAR(viaVirtual.x, c.world.x, 1e-4f);
  EXPECT_NEAR(viaVirtual.y, c.world.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Render, CameraConversionTest,
    ::testing::Values(ConversionCase{1280, 720, {0, 0}, 1, {640, 360}, {0, 0}},
                      ConversionCase{1280, 720, {0, 0}, 1, {0, 0}, {-16.0f / 9, 1}},
                      ConversionCase{1280, 720, {0, 0}, 1, {1280, 720}, {16.0f / 9, -1}},
                      ConversionCase{720, 720, {0, 0}, 1, {0, 720}, {-1, -1}},
                      ConversionCase{800, 600, {0.5f, -0.25f}, 1, {400, 150}, {0.5f, 0.25f}},
                      ConversionCase{1920, 1080, {0, 0}, 2, {1920, 540}, {32.0f / 9, 0}}));

TEST_F(RenderTest, CameraShakeOffsetIsInTheRootsUnits) {
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  Entity& eye = root.Child(0);
  const Camera& camera = *eye.GetComponent<Camera>();
  const Vec2 before = camera.WorldToVirtualPoint({0, 0});
  eye.SetLocalPosition({3, 0});
  const Vec2 after = camera.WorldToVirtualPoint({0, 0});
  EXPECT_NEAR(before.x - after.x, 3, 1e-3f);  // the picture moves 3 virtual pixels left
  EXPECT_NEAR(camera.ViewRect().size.x, 2 * 16.0f / 9, 1e-4f);
}

TEST_F(RenderTest, CullingMaskNamesLayers) {
  Entity& eye = world->CreateEntity("Camera");
  auto& named = eye.AddComponent<Camera>();
  EXPECT_TRUE(named.Draws(0));
  EXPECT_TRUE(named.Draws(5));
  Entity& other = world->CreateEntity("UI Camera");
  other.SetActive(false);
  auto& ui = other.AddComponent<Camera>();
  ui.cullingMask = {"UI"};
  other.SetActive(true);  // wakes with its mask set
  EXPECT_TRUE(ui.Draws(5));
  EXPECT_FALSE(ui.Draws(0));
}

}  // namespace
}  // namespace lh::test
