/*
 * Fills a ComponentRegistry with the game's component classes. RegisterGameComponents is the wider
 * entry point: it runs the engine's registration first, then the core set defined here, then the
 * data, progress, UI, battle and service sets, all on the same registry.
 */
#include "core/RegisterCoreComponents.h"

#include "battle/RegisterBattleComponents.h"
#include "core/AudioController.h"
#include "core/ButtonController.h"
#include "core/ClearHighlight.h"
#include "core/DontDestroyObj.h"
#include "core/EffectController.h"
#include "core/KeepOnSceneLoad.h"
#include "core/Master.h"
#include "core/SceneLoader.h"
#include "core/TouchController.h"
#include "data/RegisterDataComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "progress/RegisterProgressComponents.h"
#include "services/RegisterServiceComponents.h"
#include "ui/RegisterUIComponents.h"

namespace lh {

void RegisterCoreComponents(ComponentRegistry& r) {
  // The string is the registered name and is independent of the C++ identifier, so renaming a
  // class does not change it.
  r.Add<Master>("Master");
  r.Add<KeepOnSceneLoad>("KeepOnSceneLoad");
  r.Add<DontDestroyObj>("DontDestroyObj");
  r.Add<AudioController>("AudioController");
  r.Add<EffectController>("EffectController");
  r.Add<SceneLoader>("SceneLoader");
  r.Add<TouchController>("TouchController");
  r.Add<ButtonController>("ButtonController");
  r.Add<ClearHighlight>("ClearHighlight");
}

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
