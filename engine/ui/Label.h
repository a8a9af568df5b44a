#pragma once
// A line (or block) of text in the widget's rectangle, aligned inside it.
//
// `overflow` says what happens when the text does not fit: 0 keeps the rectangle (the text may run
// over it), 1 sizes the rectangle to the text, 2 keeps the width, breaks lines at it and sizes the
// height to the text. Sizing needs the fonts of the renderer; a run without one keeps the size.
//
// The canvas's text scale (the player's larger text) enlarges every label's font, as far as its
// rectangle holds it: a text that would outgrow its rectangle at the larger size is set at the
// largest size that fits, never smaller than its own `fontSize`, so that layouts hold. Labels
// that size their rectangle to the text grow freely.
//
//   <Label text="Level 1" fontSize="40" color="1 0.9 0.3 1" outline="2" overflow="1"/>
//
// With `textKey` the text comes from the player's language (the world's Texts): <Label
// textKey="pause.title"/>. The language's switch relabels the labels on screen; a hidden one reads
// its text again when it shows.

#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/ui/Widget.h"

namespace lh {

class Label : public Widget {
 public:
  enum class Overflow { Keep = 0, Resize = 1, ResizeHeight = 2 };

  std::string text;
  /// Key of the text in the strings tables; empty for a text set here or by the game.
  std::string textKey;
  /// Font resource path ("Fonts/DejaVuSans-Bold"); empty for the default font.
  std::string font;
  /// Local units (virtual pixels under a UI root).
  float fontSize = 32;
  /// 0 left, 1 centre, 2 right.
  int hAlign = 1;
  /// 0 top, 1 middle, 2 bottom.
  int vAlign = 1;
  /// Break lines at the rectangle's width.
  bool wrap = false;
  /// Outline thickness in local units; 0 draws none.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  Overflow overflow = Overflow::Keep;

  static void Describe(ClassInfo<Label>& c);
  void Awake() override;
  /// A keyed label shown again reads its text in the language of now.
  void OnEnable() override { FollowLanguage(); }
  void Draw(Canvas& canvas) override;

  const std::string& Text() const { return text; }
  /// Sets the text and, with a sizing overflow, the rectangle.
  void SetText(std::string_view value);
  /// Sizes the rectangle to the text as `overflow` asks (no change without the renderer's fonts).
  void Refit();
  /// Reads the keyed text again (and refits) when the language changed since it was read.
  void FollowLanguage();
  /// The font size drawn at the text scale `scale`, in local units.
  float DrawnFontSize(const Canvas& canvas, float scale) const;

 private:
  int textGeneration_ = -1;
  // The last fitted size: measuring runs only when the text, the scale or the rectangle change.
  mutable std::string fittedText_;
  mutable float fittedScale_ = 0;
  mutable Vec2 fittedBox_;
  mutable float fittedSize_ = 0;
};

}  // namespace lh
