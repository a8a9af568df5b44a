#pragma once
// A whole picture stretched over the widget's rectangle (banners, icons, backgrounds, the
// card overlays that drain radially).
//
//   <TextureWidget sprite="Textures/UI/Dialog/LevelComplete/victory" size="600 200"/>

#include "engine/ui/PictureWidget.h"

namespace lh {

class TextureWidget : public PictureWidget {
 public:
  static void Describe(ClassInfo<TextureWidget>& c) { c.Inherit<PictureWidget>(); }
};

}  // namespace lh
