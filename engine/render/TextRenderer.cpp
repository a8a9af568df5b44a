/*
 * Copies the component's fields into a text item and submits it to the canvas, leaving line
 * breaking, setting and drawing to the code behind the canvas.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/Canvas.h"

namespace lh {

void TextRenderer::Describe(ClassInfo<TextRenderer>& c) {
  c.Field("text", &TextRenderer::text);
  c.Field("font", &TextRenderer::font);
  c.Field("fontSize", &TextRenderer::fontSize);
  c.Field("color", &TextRenderer::color);
  c.Field("outline", &TextRenderer::outline);
  c.Field("outlineColor", &TextRenderer::outlineColor);
  c.Field("size", &TextRenderer::size);
  c.Field("alignment", &TextRenderer::alignment);
  c.Field("verticalAlignment", &TextRenderer::verticalAlignment);
  c.Field("wrap", &TextRenderer::wrap);
  c.Field("sortingOrder", &TextRenderer::sortingOrder);
}

void TextRenderer::Draw(Canvas& canvas) {
  TextDraw t;
  t.text = text;
  t.font = font;
  t.fontSize = fontSize;
  t.color = color;
  t.outline = outline;
  t.outlineColor = outlineColor;
  t.transform = GetEntity().WorldMatrix();
  // The box is given in local units around the entity's origin; the world matrix above places,
  // turns and scales it.
  t.box = {{0, 0}, size};
  t.hAlign = alignment;
  t.vAlign = verticalAlignment;
  t.wrap = wrap;
  t.key = {sortingOrder, 0};
  // The item holds its own copies of the strings, so it can be moved away while the component
  // keeps its text for the next frame.
  canvas.Submit(std::move(t));
}

}  // namespace lh
