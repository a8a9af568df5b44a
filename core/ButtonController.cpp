/*
 * Handles the touch message by comparing its entity's name with one constant and, on a match,
 * loading the scene "Play".
 */
#include "core/ButtonController.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace lh {

void ButtonController::Describe(ClassInfo<ButtonController>& c) {
  c.Message("OnTouchIn", &ButtonController::OnTouchIn);
}

void ButtonController::OnTouchIn() {
  if (GetEntity().Name() == kGoToLevelName) GetWorld().Scenes().LoadScene("Play");
}

}  // namespace lh
