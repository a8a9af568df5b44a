#pragma once
// How the small button components of the panels reach their panel: through the menu's panel list
// (Master::UIMenu->panels, whose indices are fixed: 1 units, 2 skills, 5 library), or, when the
// panel is not one of the menu's (a panel shown on its own), the nearest panel controller above the
// button.

#include <cstddef>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh {

/// The controller T of menu panel `index`, or of the nearest ancestor of `from` that carries one.
template <class T>
T* MenuPanel(size_t index, const Entity& from) {
  if (const UIControllerMenu* menu = Master::UIMenu.Get()) {
    if (index < menu->panels.size()) {
      if (Entity* panel = menu->panels[index].Get()) {
        if (T* controller = panel->GetComponent<T>()) return controller;
      }
    }
  }
  for (Entity* e = from.Parent(); e; e = e->Parent()) {
    if (T* controller = e->GetComponent<T>()) return controller;
  }
  return nullptr;
}

}  // namespace lh
