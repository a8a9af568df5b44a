#include "engine/ui/Label.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"

namespace lh {

void Label::Describe(ClassInfo<Label>& c) {
  c.Inherit<Widget>();
  c.Field("text", &Label::text);
  c.Field("textKey", &Label::textKey);
  c.Field("font", &Label::font);
  c.Field("fontSize", &Label::fontSize);
  c.Field("hAlign", &Label::hAlign);
  c.Field("vAlign", &Label::vAlign);
  c.Field("wrap", &Label::wrap);
  c.Field("outline", &Label::outline);
  c.Field("outlineColor", &Label::outlineColor);
  c.Field("overflow", &Label::overflow);
}

void Label::Awake() {
  FollowLanguage();
  Refit();
  Widget::Awake();
}

void Label::FollowLanguage() {
  if (textKey.empty()) return;
  const Texts& texts = GetWorld().GetTexts();
  if (textGeneration_ == texts.Generation()) return;
  textGeneration_ = texts.Generation();
  text = texts.Get(textKey);
  Refit();
}

void Label::SetText(std::string_view value) {
  textKey.clear();  // the game's own text from now on
  if (text == value) return;
  text = std::string(value);
  Refit();
}

void Label::Refit() {
  if (overflow == Overflow::Keep) return;
  auto* render = GetWorld().GetSystem<RenderSystem>();
  if (!render) return;
  const float wrapWidth = overflow == Overflow::ResizeHeight ? size.x : 0;
  const Vec2 measured = render->GetCanvas().MeasureText(text, font, fontSize, wrapWidth);
  SetSize(overflow == Overflow::Resize ? measured : Vec2{size.x, measured.y});
}

void Label::Draw(Canvas& canvas) {
  const Color drawn = DrawColor();
  if (text.empty() || drawn.a <= 0) return;
  TextDraw item;
  item.text = text;
  item.font = font;
  item.fontSize = fontSize;
  item.color = drawn;
  item.outline = outline;
  item.outlineColor = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * drawn.a};
  item.transform = GetEntity().WorldMatrix();
  item.box = LocalRect();
  item.hAlign = static_cast<HAlign>(hAlign);
  item.vAlign = static_cast<VAlign>(vAlign);
  item.wrap = wrap || overflow == Overflow::ResizeHeight;
  item.key = Key();
  item.clip = Clip();
  canvas.Submit(std::move(item));
}

}  // namespace lh
