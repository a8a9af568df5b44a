/*
 * Converts points among window points, output pixels and virtual pixels, going through output
 * pixels whenever the window is involved.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace lh {

void Screen::SetSizes(Vec2 windowSize, Vec2 pixelSize) {
  // At least 1 on each axis, because the conversions divide by these sizes.
  windowSize_ = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
  pixelSize_ = {std::max(pixelSize.x, 1.0f), std::max(pixelSize.y, 1.0f)};
}

Vec2 Screen::WindowToVirtual(Vec2 window) const {
  // With a 640 × 360 window over 1280 × 720 pixels, (320, 180) becomes pixel (640, 360), and at
  // scale 1 the same virtual point.
  return PixelToVirtual({window.x * pixelSize_.x / windowSize_.x, window.y * pixelSize_.y / windowSize_.y});
}

Vec2 Screen::VirtualToWindow(Vec2 virtualPoint) const {
  const Vec2 pixel = VirtualToPixel(virtualPoint);
  return {pixel.x * windowSize_.x / pixelSize_.x, pixel.y * windowSize_.y / pixelSize_.y};
}

Vec2 Screen::PixelToVirtual(Vec2 pixel) const { return pixel / PixelScale(); }

Vec2 Screen::VirtualToPixel(Vec2 virtualPoint) const { return virtualPoint * PixelScale(); }

const Screen& Screen::Of(const World& world) {
  if (auto* render = world.GetSystem<RenderSystem>()) return render->GetScreen();
  static const Screen fallback;
  return fallback;
}

}  // namespace lh
