/*
 * Shakes chosen cameras at random, steps the fill amount of pictures and spawns effect entities
 * that expire. The shake lives in the four public fields: ShakeCamera overwrites them and Update
 * spends them frame by frame. A fill keeps its state in a FillRun of its own, and each step
 * schedules the next through Master::WaitAndDo with no owner, so fills need a live registry
 * entity. An effect's removal is scheduled on the effect itself.
 */
#include "core/EffectController.h"

#include <algorithm>
#include <memory>

#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PictureWidget.h"
#include "ui/UIController.h"

namespace lh {
namespace {

/// The camera of the child "Camera" of the active scene entity `rootName`, or null.
Camera* CameraUnder(const World& world, std::string_view rootName) {
  Entity* root = world.Find(rootName);
  Entity* holder = root ? Master::GetChildByName(root, "Camera") : nullptr;
  return holder ? holder->GetComponent<Camera>() : nullptr;
}

struct FillRun {
  Handle<PictureWidget> image;
  float endAmount = 0;
  float stepAmount = 0;
  bool decreasing = false;
  std::function<void()> onComplete;
};

void ScheduleFillStep(std::shared_ptr<FillRun> run);

void FillStep(const std::shared_ptr<FillRun>& run) {
  PictureWidget* image = run->image.Get();
  if (!image) return;
  // Float rounding over many steps must not cost an extra step: within a thousandth of a step of its
  // bound the fill is there.
  const float near = run->stepAmount * 1e-3f;
  // For a `stepAmount` of 0.02 the margin is 0.00002, so a falling fill left at 0.00001 counts as
  // done and is set to 0.
  bool going = false;
  if (run->decreasing) {
    image->SetFillAmount(image->FillAmount() - run->stepAmount);
    going = image->FillAmount() > near;
    if (!going) image->SetFillAmount(std::min(image->FillAmount(), 0.0f));
  } else {
    image->SetFillAmount(image->FillAmount() + run->stepAmount);
    going = image->FillAmount() < run->endAmount - near;
    if (!going) image->SetFillAmount(std::max(image->FillAmount(), run->endAmount));
  }
  if (going) {
    ScheduleFillStep(run);
  } else if (run->onComplete) {
    run->onComplete();
  }
}

void ScheduleFillStep(std::shared_ptr<FillRun> run) {
  Master::WaitAndDo(EffectController::kFillInterval, [run] { FillStep(run); }, nullptr, false);
}

}  // namespace

void EffectController::Describe(ClassInfo<EffectController>& c) {
  c.Field("shakeAmount", &EffectController::shakeAmount);
  c.Field("shakeDecreaseFactor", &EffectController::shakeDecreaseFactor);
  c.Field("shakeTime", &EffectController::shakeTime);
  c.Field("cameraGetShake", &EffectController::cameraGetShake);
}

void EffectController::Awake() {
  // A later controller destroys its whole entity and returns before it can take over the slot.
  if (Master::Effect) {
    GetWorld().Destroy(GetEntity());
    return;
  }
  Master::Effect = this;
  GetEntity().KeepOnSceneLoad();
}

std::vector<Camera*> EffectController::ShakenCameras(int target) const {
  const World& world = GetWorld();
  std::vector<Camera*> cameras;
  auto add = [&cameras](Camera* camera) {
    // With both screen controllers registered, "UI Root" is looked up twice; this check keeps its
    // camera in the list once.
    if (camera && std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) cameras.push_back(camera);
  };
  auto battle = [&] {
    if (Master::Gameplay) add(CameraUnder(world, "Gameplay Root"));
  };
  auto screens = [&] {
    if (Master::UIGameplay) add(CameraUnder(world, "UI Root"));
    if (Master::UIMenu) add(CameraUnder(world, "UI Root"));
  };
  auto background = [&] {
    if (Master::Background) add(CameraUnder(world, "Background Root"));
  };
  auto dialogs = [&] { add(UIController::Dialog::camera.Get()); };
  switch (target) {
    case 1: battle(); break;
    case 2: screens(); break;
    case 3: background(); break;
    case 4: dialogs(); break;
    case 5:
      screens();
      battle();
      background();
      dialogs();
      break;
    default: break;
  }
  return cameras;
}

void EffectController::Update() {
  World& world = GetWorld();
  const Time& time = world.GetTime();
  if (time.TimeScale() <= 0) {
    // This comes before the early return below, so particles keep moving in a freeze even when no
    // shake is running.
    for (ParticleSystem* particles : world.FindComponents<ParticleSystem>()) particles->Simulate(time.UnscaledDeltaTime());
  }
  if (shakeTime <= 0) {
    shakeTime = 0;
    return;
  }
  if (!PlayerOptions::Switch(world, PlayerOptions::kReducedMotionKey)) {
    for (Camera* camera : ShakenCameras(cameraGetShake)) {
      // Each draw replaces the local position, so offsets do not add up; the radius stays
      // `shakeAmount` until the time runs out.
      camera->GetEntity().SetLocalPosition(world.GetRandom().InsideUnitSphereXY() * shakeAmount);
    }
  }
  // A frame time of 0 would keep the shake going for as long as the freeze lasts. With the fixed
  // step, 0.5 s at factor 1 ends after about 25 frames.
  const float dt = time.DeltaTime() > 0 ? time.DeltaTime() : kFrozenShakeStep;
  shakeTime -= dt * shakeDecreaseFactor;
}

void EffectController::ShakeCamera(int target, float seconds, float amount, float decreaseFactor) {
  cameraGetShake = target;
  shakeTime = seconds;
  shakeAmount = amount;
  shakeDecreaseFactor = decreaseFactor;
}

void EffectController::Fill(PictureWidget* textureComponent, float time, float startAmount, float endAmount,
                            std::function<void()> onComplete) {
  if (!textureComponent) return;
  textureComponent->SetFillAmount(startAmount);
  auto run = std::make_shared<FillRun>();
  run->image = textureComponent;
  run->endAmount = endAmount;
  // The step does not depend on the distance: with `time` 2 it is 0.02 / 1 = 0.02, so 0 to 1 takes
  // 50 steps, about 1 s, and 0.5 to 1 takes 25. `time` must be above 0.
  run->stepAmount = kFillInterval / (time * 0.5f);
  run->decreasing = startAmount > endAmount;
  run->onComplete = std::move(onComplete);
  ScheduleFillStep(std::move(run));
}

void EffectController::CreateEffect(const std::string& effectName, Vec2 position, float timeToDestroy) {
  World& world = GetWorld();
  Entity* root = world.Find("Effect Root");
  if (!root) {
    root = world.Instantiate("UI/Effect Root");
    if (!root) return;
    root->SetLocalPosition({0, 0});
    // Find goes by name, so this is what lets the next call reuse the root.
    root->SetName("Effect Root");
  }
  const Template* effectTemplate = Master::GetTemplateByPath("Effects/" + effectName);
  if (!effectTemplate) return;
  Entity* effect = InstantiateAsChild(*root, *effectTemplate);
  if (!effect) return;
  if (auto* particles = effect->GetComponentInChildren<ParticleSystem>(true)) particles->sortingOrder = 1000;
  effect->SetLocalPosition(position);
  // If the effect is destroyed earlier, the handle reads empty and the callback does nothing.
  Handle<Entity> made(effect);
  world.GetScheduler().Delay(effect, timeToDestroy, Clock::Game, [made] {
    if (Entity* e = made.Get()) e->GetWorld().Destroy(*e);
  });
}

}  // namespace lh
