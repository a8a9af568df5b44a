#pragma once
// The help of the desktop keys: F1 shows and hides a box listing them over any screen; the back key
// hides it too. Lives for the whole run (the first one; a later one leaves), drawn by its own
// camera on the layer "Help", above the dialogs and below the toasts, and takes no presses.
//
// Template "Services/KeyHelp": a child "Box" (hidden until F1) holding the labels "Title" and
// "Lines", whose texts come from the strings tables ("help.title", "help.line1" ...).

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;

class KeyHelp : public Component {
 public:
  static constexpr const char* kKey = "F1";

  static void Describe(ClassInfo<KeyHelp>& c) {}
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool IsShown() const;
  void Show(bool shown);

 private:
  Handle<Entity> box_;
  int backCapture_ = -1;
};

}  // namespace lh
