#pragma once
// Playing an animator state and acting when it has played through, as units, enemies and
// projectiles do: the state restarts from its beginning, and 0.01 s of game time later a routine on
// the owner checks every frame whether the animator's current state has passed its end (normalized time above 1.0).
// Then the completion runs, unless the animator is handing over to another state at that moment, in
// which case it is dropped. The routine watches whatever state is current, so a state played over
// the watched one ends the watch when that one ends. It dies with the owner.

#include <functional>
#include <string_view>

namespace lh {

class Animator;
class Entity;

/// Restarts `state` on `animator` and runs `completion` (if any) once it has played through.
void PlayAndWatchEnd(Animator* animator, Entity& owner, std::string_view state, std::function<void()> completion);

}  // namespace lh
