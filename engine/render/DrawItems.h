#pragma once
// What drawables hand to the canvas: textured (or plain) quads and text, each with a sort key and an
// optional clip rectangle. Geometry is given in the owner's local units together with the owner's
// local-to-world transform, so a widget under the "UI Root" (scaled 1/360) speaks virtual pixels and a
// sprite speaks whatever its parent chain makes of it.
//
// Order on screen: cameras by depth; inside one camera's pass, by `SortKey::order` (a sprite
// renderer's sorting order, a widget's panel depth), then `SortKey::depth` (a widget's depth), then
// submission order. Higher draws on top.

#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace lh {

struct Sprite;

struct SortKey {
  int order = 0;  ///< sorting order of a sprite renderer, or panel depth of a widget
  int depth = 0;  ///< widget depth inside its panel
  constexpr auto operator<=>(const SortKey&) const = default;
};

/// How much of a picture shows when it is only partly filled (cool-downs, bars, freeze timers).
enum class FillMethod {
  None,        ///< the whole picture
  Horizontal,  ///< a band growing from the left (origin 0) or the right (origin 1)
  Vertical,    ///< a band growing from the bottom (origin 0) or the top (origin 1)
  Radial360,   ///< a pie growing around the centre from the bottom (origin 0), right (1), top (2) or left (3)
};

/// Picture pixels at each edge kept at their own size while the middle stretches (panels, buttons).
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  ///< picture pixels
  constexpr bool Empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct QuadDraw {
  /// The picture; null draws a plain rectangle of `color`.
  const Sprite* sprite = nullptr;
  /// The owner's local-to-world transform (usually its entity's WorldMatrix()).
  Affine2 transform;
  /// The quad in the owner's local units: centre and full size (a negative size mirrors).
  Rect rect;
  /// Tint multiplied with the picture; straight alpha 0..1.
  Color color;
  bool flipX = false;
  bool flipY = false;
  FillMethod fill = FillMethod::None;
  /// Share shown, 0..1.
  float fillAmount = 1;
  /// See FillMethod.
  int fillOrigin = 0;
  /// Radial fill direction.
  bool fillClockwise = true;
  /// Nine-slice borders; also the size of the border in the owner's local units (one picture pixel
  /// is one local unit, scaled by `sliceScale`).
  SliceBorder slice;
  float sliceScale = 1;
  SortKey key;
  /// World rectangle outside which nothing of the quad shows.
  std::optional<Rect> clip;
};

/// A whole picture centred on its owner, what a sprite renderer draws: a quad without fill, slices
/// or clip, handed over without the rest of a QuadDraw. Drawn exactly as that quad would be.
struct PictureDraw {
  const Sprite* sprite = nullptr;
  Affine2 transform;
  /// Full size in the owner's local units (a negative size mirrors).
  Vec2 size;
  Color color;
  bool flipX = false;
  bool flipY = false;
  SortKey key;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// Template fields write alignments by name ("Left", "Center", "Right"; "Top", "Middle", "Bottom").
template <>
struct FieldCodec<HAlign> {
  static bool Parse(std::string_view t, HAlign& v);
};
template <>
struct FieldCodec<VAlign> {
  static bool Parse(std::string_view t, VAlign& v);
};

struct TextDraw {
  /// UTF-8; "\n" breaks a line.
  std::string text;
  /// Font resource path ("Fonts/DejaVuSans-Bold"); empty uses the default font (the first font of
  /// the resource folder Fonts/).
  std::string font;
  /// Font size in the owner's local units (virtual pixels under a root scaled 1/360).
  float fontSize = 32;
  Color color;
  /// Outline drawn around the glyphs, in the owner's local units; 0 draws none.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  /// The owner's local-to-world transform; only its translation and scale are used (text is not
  /// rotated).
  Affine2 transform;
  /// The box the text is aligned in, in the owner's local units.
  Rect box;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  /// Break lines at the box width.
  bool wrap = false;
  SortKey key;
  std::optional<Rect> clip;
};

}  // namespace lh
