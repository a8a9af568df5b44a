/*
 * Turns a sprite path into a picture of the SpriteStore once, then submits that picture to the
 * canvas on every draw without another lookup.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteStore.h"

namespace lh {

void SpriteRenderer::Describe(ClassInfo<SpriteRenderer>& c) {
  c.Field("sprite", &SpriteRenderer::spritePath);
  c.Field("color", &SpriteRenderer::color);
  c.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  c.Field("flipX", &SpriteRenderer::flipX);
  c.Field("flipY", &SpriteRenderer::flipY);
  c.Field("size", &SpriteRenderer::size);
}

void SpriteRenderer::Awake() {
  // A sprite set before waking is kept; the path fills in only when there is none.
  if (!spritePath.empty() && !sprite_) SetSprite(spritePath);
}

void SpriteRenderer::SetSprite(std::string_view path) {
  auto* store = GetWorld().GetSystem<SpriteStore>();
  sprite_ = store ? store->Find(path) : nullptr;
}

Vec2 SpriteRenderer::DrawnSize() const {
  // One non-zero axis is enough to override the picture's size: {0, 50} stays {0, 50}, with no
  // width taken from the picture.
  if (size.x != 0 || size.y != 0 || !sprite_) return size;
  return {float(sprite_->width), float(sprite_->height)};
}

void SpriteRenderer::Draw(Canvas& canvas) {
  if (!sprite_) return;
  canvas.Submit(PictureDraw{sprite_, GetEntity().WorldMatrix(), DrawnSize(), color, flipX, flipY, {sortingOrder, 0}});
}

}  // namespace lh
