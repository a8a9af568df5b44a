#pragma once
// Keeps the animator files and advances every animator once per frame, in the tween phase (after
// Update and the scheduler, before LateUpdate, where characters copy the frame shown).

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/WorldSystem.h"

namespace lh {

class Animator;
class Resources;

class AnimatorSystem : public WorldSystem {
 public:
  /// Reads every file under Animations/: a malformed one raises DataError, so the game does not start.
  explicit AnimatorSystem(const Resources& resources);
  ~AnimatorSystem() override;

  /// The animator file at `path` ("Animations/Enemy"), read once; DataError when there is none.
  const AnimatorController& Controller(std::string_view path);

  void OnPhase(World& world, FramePhase phase) override;

  // Called by the animators when they wake and when they go.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t Count() const { return animators_.size(); }

 private:
  const Resources& resources_;
  std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
  std::vector<Animator*> animators_;
};

}  // namespace lh
