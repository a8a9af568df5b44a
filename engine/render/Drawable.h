#pragma once
// Base of every component that puts something on the screen (sprite renderers, text renderers, the
// UI toolkit's widgets). Each frame, each camera whose culling mask holds the entity's layer calls
// Draw once on every active and enabled drawable; Draw hands quads and text to the canvas, which
// sorts them and draws them. Draw must not create or destroy entities.
//
//   class Gauge : public Drawable {
//     void Draw(Canvas& canvas) override {
//       QuadDraw q;
//       q.sprite = fillSprite; q.transform = GetEntity().WorldMatrix(); q.rect = {{0, 0}, {200, 20}};
//       q.fill = FillMethod::Horizontal; q.fillAmount = share; q.key = {panelDepth, depth};
//       canvas.Submit(q);
//     }
//   };

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace lh {

class Canvas;

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;

  /// Submits this frame's items for the camera of `canvas` (canvas.GetCamera()).
  virtual void Draw(Canvas& canvas) = 0;

  /// Every drawable that exists, alive or waiting for its sweep, in creation order (which decides
  /// between items of equal sort keys).
  static const std::vector<Drawable*>& All();

 private:
  size_t index_ = 0;  // slot in All()
};

}  // namespace lh
