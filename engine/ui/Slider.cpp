/*
 * Keeps a value in 0..1 and mirrors it in a foreground widget and a thumb. SetValue stores the
 * value, calls Show to update both, then tells `onChange`; press and drag go the other way,
 * turning the pointer's position into a value with ValueAt. Show and ValueAt share `fullSize_`,
 * the foreground's size at full value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/UiEventSystem.h"

namespace lh {

void Slider::Describe(ClassInfo<Slider>& c) {
  c.Field("value", &Slider::value);
  c.Field("foreground", &Slider::foreground);
  c.Field("thumb", &Slider::thumb);
  c.Field("direction", &Slider::direction);
  c.Message("OnPress", &Slider::OnPress);
  c.Message("OnDrag", &Slider::OnDrag);
}

void Slider::Awake() {
  // Must be read before Show, which may shrink the foreground; measured afterwards, the shortened
  // length would pass for the full one.
  if (Widget* fg = foreground.Get()) fullSize_ = fg->size;
  value = std::clamp(value, 0.0f, 1.0f);
  Show();
}

void Slider::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // An unchanged value stops here, so a callback that sets the same value again does not loop.
  if (v == value) return;
  value = v;
  Show();
  if (onChange) onChange(value);
}

void Slider::Show() {
  Widget* fg = foreground.Get();
  if (!fg) return;
  auto* picture = dynamic_cast<PictureWidget*>(fg);
  if (picture && picture->Fill() != FillMethod::None) {
    picture->SetFillAmount(value);
  } else if (direction == Direction::LeftToRight) {
    fg->SetSize({fullSize_.x * value, fullSize_.y});
  } else {
    fg->SetSize({fullSize_.x, fullSize_.y * value});
  }
  if (Entity* t = thumb.Get()) {
    // The full rectangle of the foreground, whatever part of it shows now.
    const Rect full{{(0.5f - fg->pivot.x) * fullSize_.x, (0.5f - fg->pivot.y) * fullSize_.y}, fullSize_};
    const Affine2 m = fg->GetEntity().WorldMatrix();
    // The thumb moves only along the slider's direction and keeps its other world coordinate.
    const Vec2 at = t->Position();
    if (direction == Direction::LeftToRight) {
      t->SetPosition({m.Apply({full.MinX() + full.size.x * value, full.center.y}).x, at.y});
    } else {
      t->SetPosition({at.x, m.Apply({full.center.x, full.MinY() + full.size.y * value}).y});
    }
  }
}

float Slider::ValueAt(Vec2 worldPoint) const {
  const Widget* fg = foreground.Get();
  if (!fg) return value;
  // A size of 330 by 18 with pivot (0, 0.5) is centred at x = 165 and starts at 0, so a local x of
  // 82.5 gives 0.25. A full length of 0 returns the current value instead of dividing by it.
  const Rect full{{(0.5f - fg->pivot.x) * fullSize_.x, (0.5f - fg->pivot.y) * fullSize_.y}, fullSize_};
  const Vec2 local = fg->GetEntity().InverseTransformPoint(worldPoint);
  if (direction == Direction::LeftToRight)
    return full.size.x > 0 ? std::clamp((local.x - full.MinX()) / full.size.x, 0.0f, 1.0f) : value;
  return full.size.y > 0 ? std::clamp((local.y - full.MinY()) / full.size.y, 0.0f, 1.0f) : value;
}

void Slider::OnPress(bool pressed) {
  if (!pressed) return;
  if (auto* events = GetWorld().GetSystem<UiEventSystem>()) SetValue(ValueAt(events->PointerWorld()));
}

void Slider::OnDrag(Vec2) {
  // The delta is ignored: reading the pointer's place each time keeps the value under it without
  // adding up errors.
  if (auto* events = GetWorld().GetSystem<UiEventSystem>()) SetValue(ValueAt(events->PointerWorld()));
}

}  // namespace lh
