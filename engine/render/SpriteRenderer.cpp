#include "engine/render/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/render/SpriteStore.h"

namespace lh {

void SpriteRenderer::Describe(ClassInfo<SpriteRenderer>& c) {
  c.Field("sprite", &SpriteRenderer::spritePath);
  c.Field("color", &SpriteRenderer::color);
  c.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  c.Field("flipX", &SpriteRenderer::flipX);
  c.Field("size", &SpriteRenderer::size);
}

void SpriteRenderer::Awake() {
  if (!spritePath.empty() && !sprite_) SetSprite(spritePath);
}

void SpriteRenderer::SetSprite(std::string_view path) {
  auto* store = GetWorld().GetSystem<SpriteStore>();
  sprite_ = store ? store->Find(path) : nullptr;
}

}  // namespace lh
