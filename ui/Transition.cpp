/*
 * Plays a closing and opening door effect around a change of screen. Play slides both doors to the
 * middle, HalfWay runs the half-way action and waits, Opening slides them back, and Finished runs
 * the last action and destroys the entity. Each step starts the next through a callback, and an
 * action registered on the component takes precedence over the one passed to Play.
 */
#include "ui/Transition.h"

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/Widget.h"

namespace lh {
namespace {

void PlayTransitionSound() {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_transition", 1);
}

void StopSounds() {
  if (AudioController* audio = Master::Audio.Get()) audio->StopSound();
}

/// Runs the registered action (and forgets it) when there is one, else `given`.
void RunEither(std::function<void()>& registered, const std::function<void()>& given) {
  if (registered) {
    // Moved out and cleared before the call, so an action that registers a new one does not have
    // it wiped afterwards.
    auto action = std::move(registered);
    registered = nullptr;
    action();
  } else if (given) {
    given();
  }
}

}  // namespace

void Transition::Describe(ClassInfo<Transition>& c) {
  c.Field("leftDoor", &Transition::leftDoor);
  c.Field("rightDoor", &Transition::rightDoor);
  c.Field("loadingLabel", &Transition::loadingLabel);
  c.Field("logo", &Transition::logo);
}

void Transition::Awake() {
  Entity& self = GetEntity();
  // Only unset references are looked up by name; those already filled in are kept.
  if (!leftDoor) leftDoor = Master::GetChildByName(&self, "LeftDoor");
  if (!rightDoor) rightDoor = Master::GetChildByName(&self, "RightDoor");
  if (!loadingLabel) loadingLabel = Master::GetChildByName(&self, "LoadingLabel");
  if (!logo) logo = Master::GetChildByName(&self, "Logo");
}

// Gives the first transition found in the current world, or null when there is none.
Transition* Transition::Running() {
  auto found = World::Current().FindComponents<Transition>();
  return found.empty() ? nullptr : found.front();
}

// Needs both doors, the logo and the loading label, which are used unchecked from here on.
void Transition::Play(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                      float delay) {
  Entity& left = *leftDoor;
  Entity& right = *rightDoor;
  // Starts the logo fully transparent, so that the fade to 1 is visible.
  if (auto* logoWidget = logo->GetComponent<Widget>()) logoWidget->color = {1, 1, 1, 0};
  AlphaTween::Begin(*logo, time, 1);
  loadingLabel->SetActive(false);
  // Taken before the doors move, since Opening needs it to send them back.
  firstPos_ = left.Position().x;
  PlayTransitionSound();
  Tween::MoveX(left, 0, time).SetUpdate(true);
  // The callbacks hold a handle instead of `this`, so a transition destroyed midway ends quietly.
  Handle<Transition> self(this);
  Tween::MoveX(right, 0, time).SetUpdate(true).OnComplete(
      [self, onHalfComplete = std::move(onHalfComplete), onComplete = std::move(onComplete), time, delay] {
        if (Transition* me = self.Get()) me->HalfWay(onHalfComplete, onComplete, time, delay);
      });
}

void Transition::HalfWay(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                         float delay) {
  loadingLabel->SetActive(true);
  StopSounds();
  // Runs while the doors are shut; the delay before opening starts only after this action returns.
  RunEither(tempOnHalfComplete, onHalfComplete);
  Handle<Transition> self(this);
  Master::WaitAndDo(
      delay,
      [self, onComplete = std::move(onComplete), time] {
        if (Transition* me = self.Get()) me->Opening(onComplete, time);
      },
      &GetEntity(), true);
}

void Transition::Opening(std::function<void()> onComplete, float time) {
  loadingLabel->SetActive(false);
  PlayTransitionSound();
  AlphaTween::Begin(*logo, time * 0.5f, 0);
  Tween::MoveX(*leftDoor, firstPos_, time).SetUpdate(true);
  Handle<Transition> self(this);
  // Only the left position was stored, so the doors must start mirrored around x = 0: left at -800
  // returns the right one to 800.
  Tween::MoveX(*rightDoor, -firstPos_, time).SetUpdate(true).OnComplete([self, onComplete = std::move(onComplete)] {
    if (Transition* me = self.Get()) me->Finished(onComplete);
  });
}

void Transition::Finished(std::function<void()> onComplete) {
  StopSounds();
  RunEither(tempOnComplete, onComplete);
  // Comes last, because the action above is still a member's when it runs.
  GetWorld().Destroy(GetEntity());
}

}  // namespace lh
