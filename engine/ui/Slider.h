#pragma once
// A slider or progress bar: `value` 0..1 shown by the foreground widget (its fill amount when it
// is a picture with a fill, else its length, so its pivot should sit at the start) and by an
// optional thumb placed at the end of the shown part. With a collider on the slider's entity a
// press or a drag sets the value from the pointer.
//
//   <Entity name="ZombieProgressSlider"><Slider foreground="Fill" value="0"/>
//     <Entity name="Fill"><TextureWidget sprite="..." size="330 18" pivot="0 0.5" fillMethod="1"/></Entity>
//   </Entity>

#include <functional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Widget;

class Slider : public Component {
 public:
  enum class Direction { LeftToRight = 0, BottomToTop = 1 };

  /// 0..1.
  float value = 1;
  Handle<Widget> foreground;
  Handle<Entity> thumb;
  Direction direction = Direction::LeftToRight;
  /// Runs after the value changed.
  std::function<void(float)> onChange;

  static void Describe(ClassInfo<Slider>& c);
  void Awake() override;

  float Value() const { return value; }
  /// Clamped to 0..1; updates the foreground and the thumb.
  void SetValue(float v);
  /// The value a pointer at `worldPoint` stands for.
  float ValueAt(Vec2 worldPoint) const;

  // Pointer messages of the UI event system.
  void OnPress(bool pressed);
  void OnDrag(Vec2 worldDelta);

 private:
  void Show();
  Vec2 fullSize_;
};

}  // namespace lh
