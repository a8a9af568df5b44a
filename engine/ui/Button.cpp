/*
 * Turns pointer messages into a click message and a callback, and shows the pressed and disabled
 * states on one widget. OnPress and ShowDisabled act only on a change of state, saving the
 * widget's colour on entry and putting it back on exit, so repeated calls don't save an already
 * changed colour.
 */
#include "engine/ui/Button.h"

#include <any>

#include "engine/core/Entity.h"
#include "engine/ui/PictureWidget.h"

namespace lh {

void Button::Describe(ClassInfo<Button>& c) {
  c.Field("target", &Button::target);
  c.Field("onClick", &Button::onClick);
  c.Field("isInteractable", &Button::isInteractable);
  c.Field("look", &Button::look);
  c.Field("pressedTint", &Button::pressedTint);
  c.Field("disabledColor", &Button::disabledColor);
  c.Field("disabledSprite", &Button::disabledSprite);
  c.Message("OnPress", &Button::OnPress);
  c.Message("OnClick", &Button::OnClick);
}

void Button::Awake() {
  if (!look) look = GetEntity().GetComponent<Widget>();
  ShowDisabled(!isInteractable);
}

void Button::SetInteractable(bool interactable) {
  isInteractable = interactable;
  // Ends a held press first, so that ShowDisabled saves the normal colour and not the tinted one.
  if (!interactable) OnPress(false);
  ShowDisabled(!interactable);
}

void Button::OnPress(bool pressed) {
  pressed = pressed && isInteractable;
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Widget* w = look.Get();
  if (!w) return;
  if (pressed) {
    beforePress_ = w->color;
    w->color = {beforePress_.r * pressedTint.r, beforePress_.g * pressedTint.g, beforePress_.b * pressedTint.b,
                beforePress_.a * pressedTint.a};
  } else {
    w->color = beforePress_;
  }
}

void Button::OnClick() {
  if (!isInteractable) return;
  Entity& self = GetEntity();
  if (!onClick.empty()) {
    Entity* receiver = target ? target.Get() : &self;
    // The argument holds an Entity*, so a handler must cast the any to exactly that type.
    receiver->SendMessage(onClick, std::any(&self));
  }
  if (onClickAction) onClickAction(self);
}

void Button::ShowDisabled(bool disabled) {
  if (disabled == showsDisabled_) return;
  Widget* w = look.Get();
  if (!w) return;
  // Set only once a widget is found, so a call without one leaves the state to be shown later.
  showsDisabled_ = disabled;
  auto* picture = dynamic_cast<PictureWidget*>(w);
  if (disabled) {
    beforeDisabled_ = w->color;
    w->color = {disabledColor.r, disabledColor.g, disabledColor.b, beforeDisabled_.a * disabledColor.a};
    if (picture && !disabledSprite.empty()) {
      spriteBeforeDisabled_ = picture->sprite;
      picture->SetSprite(disabledSprite);
    }
  } else {
    w->color = beforeDisabled_;
    if (picture && !disabledSprite.empty()) picture->SetSprite(spriteBeforeDisabled_);
  }
}

}  // namespace lh
