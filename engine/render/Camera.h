#pragma once
// An orthographic camera. It draws every drawable whose entity is on one of its culling layers;
// cameras draw in depth order, so a camera of higher depth draws on top (background, gameplay, UI,
// dialogs). The camera looks at its entity's world position; a camera is placed under its root, so a
// local offset is in the root's units (under a root scaled 1/360, virtual pixels: a shake of 3 moves
// the picture by 3 virtual pixels). Rotation and scale of the entity do not change the view.
//
// With the default size 1 the view spans world y −1..1 and x ±(aspect ratio): one world unit is 360
// virtual pixels.
//
//   <Entity name="Camera" layer="UI"><Camera depth="2" cullingMask="UI"/></Entity>

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class Screen;

class Camera : public Component {
 public:
  /// Half the view height in world units.
  float orthographicSize = 1;
  /// Cameras draw from low to high depth; equal depths in creation order.
  int depth = 0;
  /// Names of the layers this camera draws; empty draws every layer.
  std::vector<std::string> cullingMask;
  /// Fill the screen with `backgroundColor` before this camera draws (otherwise it draws over the
  /// cameras below it; the frame itself starts black).
  bool clear = false;
  Color backgroundColor{0, 0, 0, 1};

  Camera();
  ~Camera() override;

  static void Describe(ClassInfo<Camera>& c);
  void Awake() override;

  /// Bit i set: layer i is drawn.
  unsigned CullingMask() const { return mask_; }
  void SetCullingMask(unsigned mask) { mask_ = mask; }
  bool Draws(int layer) const { return layer >= 0 && layer < 32 && (mask_ >> layer) & 1u; }

  /// World point seen at a window point (window points, as mouse events give them).
  Vec2 ScreenToWorldPoint(Vec2 windowPoint) const;
  /// World point seen at a virtual pixel (0,0 top-left, 720 high).
  Vec2 VirtualToWorldPoint(Vec2 virtualPoint) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 WorldToVirtualPoint(Vec2 world) const;
  /// The part of the world in view, world units.
  Rect ViewRect() const;

  /// Affine map from world units to output pixels of `screen` (y down).
  Affine2 WorldToPixel(const Screen& screen) const;

  /// Every active, enabled camera of the world, in drawing order.
  static std::vector<Camera*> InDrawOrder(const World& world);

 private:
  unsigned mask_ = ~0u;
  size_t index_ = 0;          // slot in the list of every camera
  unsigned long long serial_;  // creation order, for cameras of equal depth
};

}  // namespace lh
