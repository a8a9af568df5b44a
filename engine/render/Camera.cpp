/*
 * Converts between world units, virtual pixels, window points and output pixels, and keeps the
 * list from which the drawing order is taken. The conversions share one rule: the entity's
 * position sits in the middle of the picture, the height covers twice orthographicSize, and y is
 * flipped. They divide by that size or by values made from it, so it must not be zero. Constructor
 * and destructor maintain the list without a lock, and it spans all worlds, so InDrawOrder filters
 * it before sorting.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace lh {
namespace {
/// Every camera that exists, so that drawing does not search all components for them.
std::vector<Camera*>& AllCameras() {
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

Camera::Camera() {
  static unsigned long long created = 0;
  serial_ = created++;
  index_ = AllCameras().size();
  AllCameras().push_back(this);
}

Camera::~Camera() {
  auto& all = AllCameras();
  // Removes in constant time by moving the last camera into the freed slot. With A, B, C in slots
  // 0, 1, 2, deleting A puts C into slot 0 and sets its index_ to 0. This disturbs the list's
  // order, which is why creation order is kept apart in serial_.
  all[index_] = all.back();
  all[index_]->index_ = index_;
  all.pop_back();
}

void Camera::Describe(ClassInfo<Camera>& c) {
  c.Field("orthographicSize", &Camera::orthographicSize);
  c.Field("depth", &Camera::depth);
  c.Field("cullingMask", &Camera::cullingMask);
  c.Field("clear", &Camera::clear);
  c.Field("backgroundColor", &Camera::backgroundColor);
}

// Turns layer names into bits once, so later edits to cullingMask do not reach mask_ by
// themselves. Layers 0 and 3 give 1 | 8 = 9. Unknown names are skipped; if no name is known, mask_
// stays 0 and the camera draws nothing.
void Camera::Awake() {
  if (cullingMask.empty()) {
    mask_ = ~0u;
    return;
  }
  mask_ = 0;
  for (const auto& name : cullingMask) {
    const int layer = GetWorld().GetLayers().IndexOf(name);
    if (layer < 0) {
      Log::Warning("camera " + GetEntity().Name() + ": no layer named " + name);
      continue;
    }
    mask_ |= 1u << layer;
  }
}

// Only the output height sets the scale; a wider output shows more world. At 1280 × 720 with size
// 1 and the eye at the origin, perUnit is 360, and world (1, 1) lands on pixel (1000, 0), the top
// edge.
Affine2 Camera::WorldToPixel(const Screen& screen) const {
  const Vec2 pixels = screen.PixelSize();
  const float perUnit = pixels.y / (2 * orthographicSize);
  const Vec2 eye = GetEntity().Position();
  // x' = perUnit (x − eye.x) + w/2,  y' = −perUnit (y − eye.y) + h/2
  return {perUnit, 0, 0, -perUnit, pixels.x / 2 - perUnit * eye.x, pixels.y / 2 + perUnit * eye.y};
}

Vec2 Camera::VirtualToWorldPoint(Vec2 virtualPoint) const {
  const Screen& screen = Screen::Of(GetWorld());
  const float unitsPerVirtual = 2 * orthographicSize / Screen::kVirtualHeight;
  const Vec2 eye = GetEntity().Position();
  return {eye.x + (virtualPoint.x - screen.VirtualWidth() / 2) * unitsPerVirtual,
          eye.y - (virtualPoint.y - Screen::kVirtualHeight / 2) * unitsPerVirtual};
}

// The inverse of VirtualToWorldPoint; a change to one formula must be mirrored in the other, or
// picking and drawing positions drift apart.
Vec2 Camera::WorldToVirtualPoint(Vec2 world) const {
  const Screen& screen = Screen::Of(GetWorld());
  const float virtualPerUnit = Screen::kVirtualHeight / (2 * orthographicSize);
  const Vec2 eye = GetEntity().Position();
  return {screen.VirtualWidth() / 2 + (world.x - eye.x) * virtualPerUnit,
          Screen::kVirtualHeight / 2 - (world.y - eye.y) * virtualPerUnit};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 windowPoint) const {
  return VirtualToWorldPoint(Screen::Of(GetWorld()).WindowToVirtual(windowPoint));
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  return Screen::Of(GetWorld()).VirtualToWindow(WorldToVirtualPoint(world));
}

Rect Camera::ViewRect() const {
  const Screen& screen = Screen::Of(GetWorld());
  const float height = 2 * orthographicSize;
  // The rectangle is given as centre and size. With size 1 and a virtual width of 1280 it is about
  // 3.56 wide and 2 high.
  return {GetEntity().Position(), {height * screen.VirtualWidth() / Screen::kVirtualHeight, height}};
}

std::vector<Camera*> Camera::InDrawOrder(const World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : AllCameras()) {
    if (camera->IsAlive() && camera->IsActiveAndEnabled() && &camera->GetWorld() == &world) cameras.push_back(camera);
  }
  // Equal depths draw in creation order.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // std::sort does not keep equal elements in place, so the serial number is needed to stop
    // cameras of equal depth from swapping between frames.
    return a->depth != b->depth ? a->depth < b->depth : a->serial_ < b->serial_;
  });
  return cameras;
}

}  // namespace lh
