#pragma once
// The screen the game is laid out on: a virtual screen 720 pixels high whose width follows the
// window's aspect ratio (1280 at 16:9), over the window (in window points, the unit of mouse
// events) and the renderer's output (in real pixels; larger than the window on high-density
// displays). Virtual pixels count from the top-left corner, y down.

#include "engine/core/Math.h"

namespace lh {

class World;

class Screen {
 public:
  static constexpr float kVirtualHeight = 720;
  static constexpr float kDefaultVirtualWidth = 1280;

  /// `windowSize` in window points, `pixelSize` in output pixels; both at least 1 × 1.
  void SetSizes(Vec2 windowSize, Vec2 pixelSize);

  Vec2 WindowSize() const { return windowSize_; }
  Vec2 PixelSize() const { return pixelSize_; }
  /// Width of the virtual screen in virtual pixels: 720 × the aspect ratio.
  float VirtualWidth() const { return kVirtualHeight * pixelSize_.x / pixelSize_.y; }
  Vec2 VirtualSize() const { return {VirtualWidth(), kVirtualHeight}; }

  Vec2 WindowToVirtual(Vec2 window) const;
  Vec2 VirtualToWindow(Vec2 virtualPoint) const;
  Vec2 PixelToVirtual(Vec2 pixel) const;
  Vec2 VirtualToPixel(Vec2 virtualPoint) const;
  /// Output pixels per virtual pixel.
  float PixelScale() const { return pixelSize_.y / kVirtualHeight; }

  /// The screen of the world's renderer, or a 1280 × 720 screen when the world has none.
  static const Screen& Of(const World& world);

 private:
  Vec2 windowSize_{kDefaultVirtualWidth, kVirtualHeight};
  Vec2 pixelSize_{kDefaultVirtualWidth, kVirtualHeight};
};

}  // namespace lh
