#pragma once
// Draws a line or a block of text at its entity (floating numbers over the field, captions, the debug
// read-outs), aligned inside a box centred on the entity, ordered like a sprite renderer.

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"
#include "engine/render/DrawItems.h"
#include "engine/render/Drawable.h"

namespace lh {

class TextRenderer : public Drawable {
 public:
  std::string text;
  /// Font resource path; empty: the default font.
  std::string font;
  /// Local units (virtual pixels under a root scaled 1/360).
  float fontSize = 32;
  Color color;
  /// Outline width in local units; 0 draws none.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  /// The box the text is aligned in, local units, centred on the entity.
  Vec2 size{400, 100};
  HAlign alignment = HAlign::Center;
  VAlign verticalAlignment = VAlign::Middle;
  /// Break lines at the box width.
  bool wrap = false;
  int sortingOrder = 0;

  static void Describe(ClassInfo<TextRenderer>& c);
  void Draw(Canvas& canvas) override;
};

}  // namespace lh
