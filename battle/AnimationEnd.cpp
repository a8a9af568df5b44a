/*
 * Starts an animator state and polls it from a coroutine until it is over, passing the callback
 * through a delayed call into the routine.
 */
#include "battle/AnimationEnd.h"

#include <utility>

#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace lh {

namespace {

// Takes its parameters by value because the coroutine frame must own them across each co_await.
LH_ROUTINE_BODY Routine WatchEnd(Handle<Animator> animator, std::function<void()> completion) {
  while (true) {
    Animator* a = animator.Get();
    if (!a) co_return;
    if (a->NormalizedTime() > 1.0) {
      if (!a->IsInTransition() && completion) completion();
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace

void PlayAndWatchEnd(Animator* animator, Entity& owner, std::string_view state, std::function<void()> completion) {
  if (!animator) return;
  animator->Play(state);
  if (!completion) return;
  // The lambda fires later, so it holds handles and resolves the owner again before starting the
  // routine.
  Handle<Animator> watched = animator;
  Handle<Entity> runner = &owner;
  Master::WaitAndDo(
      0.01f,
      [watched, runner, completion = std::move(completion)]() mutable {
        if (Entity* e = runner.Get()) e->GetWorld().GetScheduler().Start(e, WatchEnd(watched, std::move(completion)));
      },
      &owner, false);
}

}  // namespace lh
