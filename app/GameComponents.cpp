/*
 * Fills a registry with the component classes of the engine and the game, one subsystem after
 * another, so that Game and ContentCheck build their worlds from the same set.
 */
#include "app/GameComponents.h"

#include "battle/RegisterBattleComponents.h"
#include "core/RegisterCoreComponents.h"
#include "data/RegisterDataComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "progress/RegisterProgressComponents.h"
#include "services/RegisterServiceComponents.h"
#include "ui/RegisterUIComponents.h"

namespace lh {

void RegisterGameComponents(ComponentRegistry& r) {
  RegisterEngineComponents(r);
  RegisterCoreComponents(r);
  RegisterDataComponents(r);
  RegisterProgressComponents(r);
  RegisterUIComponents(r);
  RegisterBattleComponents(r);
  RegisterServiceComponents(r);
}

}  // namespace lh
