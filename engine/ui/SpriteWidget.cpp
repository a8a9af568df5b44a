/*
 * Draws a picture widget's quad with slice borders added, skipping the draw when nothing would
 * show.
 */
#include "engine/ui/SpriteWidget.h"

#include "engine/render/Canvas.h"

namespace lh {

void SpriteWidget::Describe(ClassInfo<SpriteWidget>& c) {
  c.Inherit<PictureWidget>();
  c.Field("border", &SpriteWidget::border);
  c.Field("borderScale", &SpriteWidget::borderScale);
}

void SpriteWidget::Draw(Canvas& canvas) {
  if (FinalAlpha() <= 0 || (Fill() != FillMethod::None && fillAmount <= 0)) return;
  QuadDraw quad = MakeQuad();
  // Only a list of exactly four numbers sets the slice; otherwise the quad keeps its default.
  if (border.size() == 4) quad.slice = {border[0], border[1], border[2], border[3]};
  quad.sliceScale = borderScale;
  canvas.Submit(quad);
}

}  // namespace lh
