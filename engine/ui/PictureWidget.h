#pragma once
// A widget showing a picture of the resource store (or a plain rectangle of its colour when it has
// none), which can be shown only in part: `fillAmount` of it, growing across (horizontal), up
// (vertical) or around the centre (radial, the cool-down overlays of cards and the freeze timers of
// characters). The two kinds the screens use, SpriteWidget and TextureWidget, derive from it.

#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace lh {

class PictureWidget : public Widget {
 public:
  /// Picture path ("Textures/UI/Menu/Stars/0"); empty draws a plain rectangle of the colour.
  std::string sprite;
  /// 0 whole picture, 1 horizontal, 2 vertical, 3 radial (see FillMethod).
  int fillMethod = 0;
  /// Share shown, 0..1.
  float fillAmount = 1;
  /// Where the fill starts; see FillMethod.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool flipX = false;
  bool flipY = false;

  static void Describe(ClassInfo<PictureWidget>& c);
  void Awake() override;
  void Draw(Canvas& canvas) override;

  /// Looks the picture up by path (cached by the sprite store); null (warned) when missing.
  void SetSprite(std::string_view path);
  void SetSprite(const Sprite* picture);
  const Sprite* GetSprite() const { return picture_; }

  float FillAmount() const { return fillAmount; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);
  FillMethod Fill() const { return static_cast<FillMethod>(fillMethod); }

 protected:
  /// Fills the picture, colour, fill and order of a quad; subclasses add their own settings.
  QuadDraw MakeQuad() const;

 private:
  const Sprite* picture_ = nullptr;
};

}  // namespace lh
