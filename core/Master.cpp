/*
 * Lets the first instance claim the registry slot and fill in its store links, then offers static
 * helpers that work on the running world. WaitAndDo carries the timed work: a sprite animation is
 * a chain of delayed calls, each showing one frame and scheduling the next. Such a call waits on
 * its owner while that is alive, else on the registry entity, so destroying the registry entity
 * also ends the work that fell back to it.
 */
#include "core/Master.h"

#include <cmath>

#include "core/AudioController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace lh {

void Master::Describe(ClassInfo<Master>& c) {
  c.Field("timesLevelCompleteToShowRatingDialog", &Master::timesLevelCompleteToShowRatingDialog);
  c.Field("platform", &Master::platform);
  c.Field("linkGooglePlay", &Master::linkGooglePlay);
  c.Field("linkAppStore", &Master::linkAppStore);
  c.Field("linkGooglePlayDeveloperStore", &Master::linkGooglePlayDeveloperStore);
  c.Field("linkAppsStoreDeveloperStore", &Master::linkAppsStoreDeveloperStore);
}

void Master::Awake() {
  if (instance) {
    // The slot is taken, so this copy removes its whole entity and leaves the slot alone.
    GetWorld().Destroy(GetEntity());
    return;
  }
  instance = this;
  GetEntity().KeepOnSceneLoad();
  // Store links are settings of the build; a value set in the scene wins.
  const Settings& settings = GetWorld().GetSettings();
  auto link = [&](std::string& field, const char* key) {
    if (field.empty()) field = settings.Get(key);
  };
  link(linkGooglePlay, "linkGooglePlay");
  link(linkAppStore, "linkAppStore");
  link(linkGooglePlayDeveloperStore, "linkGooglePlayDeveloperStore");
  link(linkAppsStoreDeveloperStore, "linkAppsStoreDeveloperStore");
}

void Master::Start() {
  platform = Platform::Android;
  linkInMarket = linkGooglePlay;
}

void Master::OnDestroy() {
  GetWorld().GetScheduler().CancelRepeats(*this);
  // Delayed calls without a living owner wait on this entity; stopping its routines drops them
  // unrun.
  GetWorld().GetScheduler().StopRoutines(GetEntity());
}

Entity* Master::RegistryEntity() {
  Master* m = instance.Get();
  return m ? &m->GetEntity() : nullptr;
}

const Template* Master::GetTemplateByPath(std::string_view path) {
  return World::Current().Templates().FindTemplate(path);
}

// The id goes into the path as written: "7" gives "Characters/Units/Unit_7", while "07" names a
// different template.
const Template* Master::GetUnitTemplateByID(std::string_view unitId) {
  return GetTemplateByPath("Characters/Units/Unit_" + std::string(unitId));
}

const Template* Master::GetEnemyTemplateByID(std::string_view enemyId) {
  return GetTemplateByPath("Characters/Enemies/Enemy_" + std::string(enemyId));
}

const Template* Master::GetSkillTemplateByID(std::string_view skillId) {
  return GetTemplateByPath("Skills/Skill_" + std::string(skillId));
}

Entity* Master::GetChildByName(Entity* parent, std::string_view childName) {
  // The recursion repeats this test, so a destroyed child is skipped with everything below it.
  if (!parent || parent->IsDestroyed()) return nullptr;
  if (parent->Name() == childName) return parent;
  for (const auto& child : parent->Children()) {
    if (Entity* found = GetChildByName(child.get(), childName)) return found;
  }
  return nullptr;
}

void Master::WaitAndDo(float time, std::function<void()> onComplete, Entity* owner, bool isUnscaled) {
  Entity* runner = owner && owner->IsAlive() ? owner : RegistryEntity();
  if (!runner) return;
  World::Current().GetScheduler().Delay(runner, time, isUnscaled ? Clock::Real : Clock::Game, std::move(onComplete));
}

// The clock is tested before the first wait, so a `time` of 0 or less ends without waiting a
// frame.
LH_ROUTINE_BODY Routine Master::WaitForRealSeconds(float time) {
  const Time& clock = World::Current().GetTime();
  const double start = clock.RealTimeSinceStartup();
  while (clock.RealTimeSinceStartup() < start + time) co_await NextFrame();
}

namespace {

struct FrameAnimation {
  Handle<SpriteRenderer> renderer;
  std::vector<const Sprite*> frames;
  int startIndex;
  int endIndex;
  float delay;
  bool isLoop;
  std::function<void()> onComplete;
  Handle<Entity> owner;
};

void ScheduleFrameStep(std::shared_ptr<FrameAnimation> anim, int index);

// With frames 0 to 2, three steps show 0, 1 and 2, and the fourth runs `onComplete`, one `delay`
// after the last frame appeared. A loop shows frame 0 in that fourth step instead, with no extra
// pause.
void FrameStep(const std::shared_ptr<FrameAnimation>& anim, int index) {
  SpriteRenderer* renderer = anim->renderer.Get();
  if (!renderer) return;
  const int count = static_cast<int>(anim->frames.size());
  if (index > anim->endIndex || index >= count) {
    if (!anim->isLoop) {
      if (anim->onComplete) anim->onComplete();
      return;
    }
    index = anim->startIndex;
  }
  if (index <= anim->endIndex) {
    // After a wrap `startIndex` itself can lie outside the folder, for instance when it is empty;
    // the sprite then stays as it is.
    if (index >= 0 && index < count) renderer->SetSprite(anim->frames[index]);
    ++index;
  }
  ScheduleFrameStep(anim, index);
}

void ScheduleFrameStep(std::shared_ptr<FrameAnimation> anim, int index) {
  Entity* owner = anim->owner.Get();
  // Once the owner is gone the wait moves to the registry entity, so the animation goes on until
  // its renderer is destroyed.
  Master::WaitAndDo(anim->delay, [anim, index] { FrameStep(anim, index); }, owner, false);
}

}  // namespace

void Master::PlayAnimation(SpriteRenderer* renderer, const std::string& path, int startIndex, int endIndex,
                           float delay, bool isLoop, std::function<void()> onComplete, Entity* owner) {
  World& world = World::Current();
  // Must come before the scheduling below, or it would drop the new animation's first step. It
  // also ends an earlier animation on the same owner, so the two do not compete for the sprite.
  if (owner && owner->IsAlive()) world.GetScheduler().StopRoutines(*owner);
  auto anim = std::make_shared<FrameAnimation>();
  anim->renderer = renderer;
  if (auto* store = world.GetSystem<SpriteStore>()) anim->frames = store->Folder(path);
  anim->startIndex = startIndex;
  anim->endIndex = endIndex;
  anim->delay = delay;
  anim->isLoop = isLoop;
  anim->onComplete = std::move(onComplete);
  anim->owner = owner;
  ScheduleFrameStep(anim, startIndex);
}

// 100 grown twice by 10 percent goes to 110, then 121, as each step builds on the last. For the
// rounding, 2.25 becomes 22.5, then 22, and returns 2.2. With `times` at 0 or below the value is
// only rounded.
float Master::IncreaseValues(float value, int times, float increasePercent) {
  for (int i = 0; i < times; ++i) {
    const float growth = value * increasePercent / 100.0f;
    const float next = value + growth;
    if (next == value) break;  // no further step can change it (zero growth, zero or infinite value)
    value = next;
  }
  const float x = value * 10.0f;
  // The default rounding mode rounds an exact half to the even neighbour.
  const float rounded = std::nearbyint(x);
  return rounded / 10.0f;
}

void Master::PlaySoundButtonClick() {
  // With no audio controller registered the click is silently skipped.
  if (AudioController* audio = Audio.Get()) audio->PlaySound("snd_click", 0.3f);
}

}  // namespace lh
