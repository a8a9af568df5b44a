/*
 * Holds a text, sizes its box to it and submits it for drawing. The text comes from SetText or,
 * through textKey, from the world's texts; Refit then adapts the box where the overflow mode asks
 * for it. When the canvas scales text, Draw takes the font size from DrawnFontSize, which may cut
 * the enlarged size to fit the box and remembers the last result.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"

namespace lh {
namespace {
/// Cuts of the font size at most while fitting a larger text, each to at most this share.
constexpr int kFitTries = 8;
constexpr float kFitStep = 0.97f;
}  // namespace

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
  // Covers a label without a key, whose text has not been measured yet.
  Refit();
  Widget::Awake();
}

void Label::FollowLanguage() {
  if (textKey.empty()) return;
  const Texts& texts = GetWorld().GetTexts();
  // The generation tells which state of the texts was read last, so the lookup runs again only
  // after it changes.
  if (textGeneration_ == texts.Generation()) return;
  textGeneration_ = texts.Generation();
  text = texts.Get(textKey);
  Refit();
}

void Label::SetText(std::string_view value) {
  textKey.clear();  // the game's own text from now on
  // Comes after the key is cleared, so that even an equal text stops following the language.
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

float Label::DrawnFontSize(const Canvas& canvas, float scale) const {
  const float wanted = fontSize * scale;
  if (overflow == Overflow::Resize) return wanted;
  const Vec2 box = size;
  if (fittedScale_ == scale && fittedBox_ == box && fittedText_ == text) return fittedSize_;
  const bool wraps = wrap || overflow == Overflow::ResizeHeight;
  float fitted = wanted;
  if (box.x > 0 && box.y > 0) {
    // Wrapped text grows in height, a single line in width; the larger share of the two decides.
    // Glyphs snap to whole pixels, so the size is checked again after each cut.
    auto overflowShare = [&](float size) {
      const Vec2 measured = canvas.MeasureText(text, font, size, wraps ? box.x : 0);
      // With ResizeHeight both shares are 0, so its size is never cut.
      return std::max(wraps ? 0.0f : measured.x / box.x, overflow == Overflow::ResizeHeight ? 0.0f : measured.y / box.y);
    };
    for (int cut = 0; cut < kFitTries && fitted > fontSize; ++cut) {
      const float over = overflowShare(fitted);
      if (over <= 1) break;
      // For fontSize 20 at scale 2, a size of 40 that measures 1.25 times the box becomes 32. At
      // 1.01 times, the 0.97 step wins and gives 38.8, so a tiny excess still makes a real cut;
      // the size never drops below 20.
      fitted = std::max(fontSize, std::min(fitted / over, fitted * kFitStep));
    }
  }
  fittedText_ = text;
  fittedScale_ = scale;
  fittedBox_ = box;
  fittedSize_ = fitted;
  return fitted;
}

void Label::Draw(Canvas& canvas) {
  const Color drawn = DrawColor();
  if (text.empty() || drawn.a <= 0) return;
  TextDraw item;
  item.text = text;
  item.font = font;
  const float scale = canvas.TextScale();
  item.fontSize = scale == 1 ? fontSize : DrawnFontSize(canvas, scale);
  item.color = drawn;
  item.outline = outline;
  // The outline fades with the text: its alpha of 0.8 at a drawn alpha of 0.5 gives 0.4.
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
