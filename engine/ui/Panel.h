#pragma once
// A panel gathers the widgets below it (up to the next panel) into one draw group: its depth orders
// the group against other panels (higher on top), its alpha fades the whole group (and the panels
// nested in it), and with clipping on, nothing of the group shows outside its clip rectangle.
//
// A clipped panel that scrolls moves its own entity and shifts `clipOffset` the opposite way, so the
// window it shows through stays where it is while the content slides under it:
//
//   <Entity name="LevelSelect"><Panel depth="3" clipping="true" clipSize="1280 420"/> ... </Entity>

#include <optional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/IAlphaTarget.h"

namespace lh {

class Entity;

class Panel : public Component, public IAlphaTarget {
 public:
  /// Draw order against other panels; higher on top.
  int depth = 0;
  /// Fades every widget of the panel, 0..1.
  float alpha = 1;
  bool clipping = false;
  /// Centre of the clip rectangle in the panel's local units, before the offset.
  Vec2 clipCenter;
  /// Full size of the clip rectangle, local units.
  Vec2 clipSize{1280, 720};
  /// Added to the clip centre, local units (see the comment at the top).
  Vec2 clipOffset;

  static void Describe(ClassInfo<Panel>& c);

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  void SetDepth(int d) { depth = d; }

  /// The nearest panel on `entity` or one of its ancestors, or null.
  static Panel* Of(const Entity& entity);
  /// The nearest panel strictly above this one, or null.
  Panel* ParentPanel() const;

  /// This panel's alpha times the alphas of the panels it sits in.
  float FinalAlpha() const;
  /// The world rectangle this panel shows through, cut by the clip rectangles of the panels above
  /// it; none when no panel of the chain clips. An empty intersection gives a zero-size rectangle.
  std::optional<Rect> WorldClip() const;
  /// This panel's own clip rectangle in world units (whether or not it clips).
  Rect OwnWorldClip() const;
};

}  // namespace lh
