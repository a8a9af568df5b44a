#include "core/RegisterCoreComponents.h"

#include "core/AudioController.h"
#include "core/DontDestroyObj.h"
#include "core/KeepOnSceneLoad.h"
#include "core/Master.h"
#include "core/SceneLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "progress/RegisterProgressComponents.h"
#include "ui/RegisterUIComponents.h"

namespace lh {

void RegisterCoreComponents(ComponentRegistry& r) {
  r.Add<Master>("Master");
  r.Add<KeepOnSceneLoad>("KeepOnSceneLoad");
  r.Add<DontDestroyObj>("DontDestroyObj");
  r.Add<AudioController>("AudioController");
  r.Add<SceneLoader>("SceneLoader");
}

void RegisterGameComponents(ComponentRegistry& r) {
  RegisterEngineComponents(r);
  RegisterCoreComponents(r);
  RegisterProgressComponents(r);
  RegisterUIComponents(r);
}

}  // namespace lh
