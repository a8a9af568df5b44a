/*
 * Holds a picture with its fill settings and turns them into one quad per draw. Both SetSprite
 * overloads set `sprite` and `picture_` together, and MakeQuad reads the rectangle, colour, fill,
 * order and clip afresh, so changed fields show at the next Draw.
 */
#include "engine/ui/PictureWidget.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteStore.h"

namespace lh {

void PictureWidget::Describe(ClassInfo<PictureWidget>& c) {
  c.Inherit<Widget>();
  c.Field("sprite", &PictureWidget::sprite);
  c.Field("fillMethod", &PictureWidget::fillMethod);
  c.Field("fillAmount", &PictureWidget::fillAmount);
  c.Field("fillOrigin", &PictureWidget::fillOrigin);
  c.Field("fillClockwise", &PictureWidget::fillClockwise);
  c.Field("flipX", &PictureWidget::flipX);
  c.Field("flipY", &PictureWidget::flipY);
}

void PictureWidget::Awake() {
  Widget::Awake();
  // The field is public and may hold any number by now; this brings it into 0..1.
  SetFillAmount(fillAmount);
  // A picture set before Awake is kept; the path is looked up only when there is none yet.
  if (!sprite.empty() && !picture_) SetSprite(sprite);
}

void PictureWidget::SetSprite(std::string_view path) {
  std::string wanted(path);  // `path` may view `sprite` itself
  auto* store = GetWorld().GetSystem<SpriteStore>();
  picture_ = store && !wanted.empty() ? store->Find(wanted) : nullptr;
  // The path is kept even when the lookup gave null.
  sprite = std::move(wanted);
}

void PictureWidget::SetSprite(const Sprite* picture) {
  picture_ = picture;
  sprite = picture ? picture->path : std::string();
}

void PictureWidget::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

QuadDraw PictureWidget::MakeQuad() const {
  QuadDraw quad;
  quad.sprite = picture_;
  quad.transform = GetEntity().WorldMatrix();
  quad.rect = LocalRect();
  quad.color = DrawColor();
  quad.flipX = flipX;
  quad.flipY = flipY;
  quad.fill = Fill();
  quad.fillAmount = fillAmount;
  quad.fillOrigin = fillOrigin;
  quad.fillClockwise = fillClockwise;
  quad.key = Key();
  quad.clip = Clip();
  return quad;
}

void PictureWidget::Draw(Canvas& canvas) {
  // An amount of 0 skips the draw only when a fill method is set.
  if (FinalAlpha() <= 0 || (Fill() != FillMethod::None && fillAmount <= 0)) return;
  canvas.Submit(MakeQuad());
}

}  // namespace lh
