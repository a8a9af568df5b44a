#pragma once
// Draws one sprite centred on its entity, tinted by a colour, ordered by its sorting order (higher on
// top) among the drawables of the same camera.

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace lh {

class SpriteRenderer : public Drawable {
  // What Draw reads every frame comes first, beside the engine's fields: with thousands of sprites
  // a frame fetches a cache line less of about half of them.
  const Sprite* sprite_ = nullptr;

 public:
  Color color;
  /// Size in local units; zero means the picture's own size in pixels.
  Vec2 size;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  /// Sprite path the template gives; looked up when the component wakes.
  std::string spritePath;

  static void Describe(ClassInfo<SpriteRenderer>& c);
  void Awake() override;
  void Draw(Canvas& canvas) override;

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  /// Looks the sprite up by path; null (logged) when missing.
  void SetSprite(std::string_view path);
  /// The drawn size in local units.
  Vec2 DrawnSize() const;
};

}  // namespace lh
