#pragma once
// A button: a press on its entity's collider that is released over it again is a click, which
// sends the message `onClick` to the components of `target` (the button's own entity when none is
// given), with the pressed button's entity as its argument; a handler that serves several buttons
// reads the entity's name, one without an argument ignores it. Code may add `onClickAction`.
//
// The button shows its state on `look` (the widget of its own entity when none is given): the
// pressed tint while held, the disabled colour and picture while not interactable. Each state puts
// back the colour and picture the widget had when it began, so colours set by the screens stay.
// A button that is not interactable ignores presses and clicks.
//
//   <Entity name="NextButton"><SpriteWidget sprite="..." size="200 90" fitCollider="true"/><BoxCollider/>
//     <Button target="../.." onClick="NextButton_OnClick"/></Entity>

#include <functional>
#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Widget;

class Button : public Component {
 public:
  Handle<Entity> target;
  /// Name of the message sent on a click.
  std::string onClick;
  bool isInteractable = true;
  Handle<Widget> look;
  /// Multiplies the normal colour while the button is held.
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  /// Picture shown while not interactable; empty keeps the normal one.
  std::string disabledSprite;
  std::function<void(Entity& button)> onClickAction;

  static void Describe(ClassInfo<Button>& c);
  void Awake() override;

  void SetInteractable(bool interactable);
  bool IsInteractable() const { return isInteractable; }
  bool IsPressed() const { return pressed_; }

  // Pointer messages of the UI event system.
  void OnPress(bool pressed);
  void OnClick();

 private:
  void ShowDisabled(bool disabled);
  Color beforePress_;
  Color beforeDisabled_;
  std::string spriteBeforeDisabled_;
  bool pressed_ = false;
  bool showsDisabled_ = false;
};

}  // namespace lh
