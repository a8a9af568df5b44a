#pragma once
// Draws one sprite at its entity, tinted by a colour, ordered by its sorting order (higher on top).

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace lh {

class SpriteRenderer : public Component {
 public:
  /// Sprite path the template gives; looked up when the component wakes.
  std::string spritePath;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  /// Size in local units; zero means the picture's own size in pixels.
  Vec2 size;

  static void Describe(ClassInfo<SpriteRenderer>& c);
  void Awake() override;

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  /// Looks the sprite up by path; null (logged) when missing.
  void SetSprite(std::string_view path);

 private:
  const Sprite* sprite_ = nullptr;
};

}  // namespace lh
