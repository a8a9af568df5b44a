#pragma once
// The base of everything the UI toolkit shows: a rectangle of `size` placed on its entity by
// `pivot`, tinted by `color` (whose alpha is the widget's own alpha) and ordered by `depth` inside
// its panel. Sizes and positions are local units: virtual pixels below a UI root scaled 1/360.
//
// A plain Widget draws nothing; it gives an empty rectangle a size, for touch areas and layout.
// With `fitCollider` on, a box collider on the same entity follows the widget's rectangle, so the
// area that takes presses is the area that is seen.
//
//   <Entity name="BlockTouch"><Widget size="4000 4000" fitCollider="true"/><BoxCollider/></Entity>

#include <optional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Math.h"
#include "engine/render/DrawItems.h"
#include "engine/render/Drawable.h"
#include "engine/tween/IAlphaTarget.h"

namespace lh {

class Panel;

class Widget : public Drawable, public IAlphaTarget {
 public:
  /// Full width and height, local units.
  Vec2 size{100, 100};
  /// The point of the rectangle that sits at the entity's position: (0, 0) bottom-left,
  /// (0.5, 0.5) centre, (1, 1) top-right.
  Vec2 pivot{0.5f, 0.5f};
  /// Tint; its alpha (0..1) is the widget's own alpha.
  Color color;
  /// Order inside the panel; higher on top.
  int depth = 0;
  /// Keep a box collider of the same entity the size of the widget.
  bool fitCollider = false;

  static void Describe(ClassInfo<Widget>& c);
  void Awake() override;
  void Draw(Canvas& canvas) override {}

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  void SetColor(Color c) { color = c; }
  void SetSize(Vec2 s);
  void SetDepth(int d) { depth = d; }

  /// The rectangle in the entity's local units (pivot applied).
  Rect LocalRect() const;
  /// The upright world rectangle around the widget.
  Rect WorldBounds() const;

  /// The panel this widget draws with, or null when no panel is above it.
  Panel* GetPanel() const;
  /// Own alpha times the alphas of the panel chain.
  float FinalAlpha() const;
  /// Colour as drawn: the tint with the final alpha.
  Color DrawColor() const;
  /// Draw order: the panel's depth, then the widget's depth.
  SortKey Key() const;
  /// The world rectangle outside which the widget is cut off, when a panel above it clips.
  std::optional<Rect> Clip() const;
  /// False when `worldPoint` lies outside the clip rectangle of the widget's panels.
  bool ShowsAt(Vec2 worldPoint) const;

  /// Sets the box collider of the entity (if any) to the widget's rectangle.
  void FitCollider();
};

}  // namespace lh
