/*
 * Looks up the scene's background entities in Awake and sets the stage's picture in Start, which
 * relies on the handle Awake stored.
 */
#include "battle/BackgroundController.h"

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextureWidget.h"

namespace lh {

void BackgroundController::Describe(ClassInfo<BackgroundController>& c) {}

void BackgroundController::Awake() {
  // A slot that is already filled stays as it is, so a second controller does not displace the
  // first.
  if (!Master::Background) Master::Background = this;
  backgroudRoot = GetWorld().Find("Background Root");
  if (!backgroudRoot) {
    Log::Warning("battle scene: no entity \"Background Root\"");
    return;
  }
  if (Entity* c = Master::GetChildByName(backgroudRoot.Get(), "Camera")) camera = c->GetComponent<Camera>();
  if (Entity* bg = Master::GetChildByName(backgroudRoot.Get(), "BG")) backgroundTexture = bg->GetComponent<TextureWidget>();
}

int BackgroundController::StageOfLevel(int level) { return LevelDataController::StageOfLevel(level); }

void BackgroundController::Start() {
  const LevelDataController* levels = Master::LevelData.Get();
  // Without level data level 1 is assumed, which gives the picture path ending in bg_stage_1.
  const int level = levels ? levels->currentLevel : 1;
  if (TextureWidget* texture = backgroundTexture.Get())
    texture->SetSprite(kBackgroundPath + std::to_string(StageOfLevel(level)));
}

}  // namespace lh
