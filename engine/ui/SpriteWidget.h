#pragma once
// A picture that may keep its edges at their own size while its middle stretches (`border`, in
// picture pixels: left, bottom, right, top), for panels and buttons of any size.
//
//   <SpriteWidget sprite="Textures/UI/Common/panel" size="700 420" border="24, 24, 24, 24"/>

#include <vector>

#include "engine/ui/PictureWidget.h"

namespace lh {

class SpriteWidget : public PictureWidget {
 public:
  /// Left, bottom, right and top border in picture pixels; empty for a plain stretch.
  std::vector<float> border;
  /// Local units per picture pixel of the border.
  float borderScale = 1;

  static void Describe(ClassInfo<SpriteWidget>& c);
  void Draw(Canvas& canvas) override;
};

}  // namespace lh
