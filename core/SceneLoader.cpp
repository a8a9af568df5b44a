/*
 * Start hands Master a delayed callback that loads the scene.
 */
#include "core/SceneLoader.h"

#include "core/Master.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace lh {

void SceneLoader::Describe(ClassInfo<SceneLoader>& c) {
  c.Field("buildIndex", &SceneLoader::buildIndex);
  c.Field("delay", &SceneLoader::delay);
}

void SceneLoader::Start() {
  // Copied so that the callback reads nothing from this component, which may be gone when it runs.
  const int index = buildIndex;
  World& world = GetWorld();
  Master::WaitAndDo(delay, [&world, index] { world.Scenes().LoadScene(index); }, &GetEntity(), true);
}

}  // namespace lh
