/*
 * Parses animator files, caches them by path and advances the registered animators in the Tweens
 * phase. The constructor fills the cache, so a later lookup of a known path reads only the map.
 * Animators are held as raw pointers and carry their own list index, which Add and Remove keep
 * current.
 */
#include "engine/anim/AnimatorSystem.h"

#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/core/DataError.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace lh {

AnimatorSystem::AnimatorSystem(const Resources& resources) : resources_(resources) {
  for (const std::string& path : resources_.ListTree("Animations", ".xml")) Controller(path);
}

AnimatorSystem::~AnimatorSystem() {
  // An animator that outlives the system must not keep a pointer to it.
  for (Animator* a : animators_) a->system_ = nullptr;
}

const AnimatorController& AnimatorSystem::Controller(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return *it->second;
  const std::string file = resources_.FileOf(path, ".xml").string();
  auto text = resources_.ReadText(path, ".xml");
  if (!text) throw DataError(file.empty() ? std::string(path) : file, 0, "controller", "no animator file \"" + std::string(path) + "\"");
  auto controller = std::make_unique<AnimatorController>(AnimatorController::Parse(file, *text));
  // The parsed file lives behind a unique_ptr, so this reference outlasts the move and later
  // insertions.
  const AnimatorController& ref = *controller;
  controllers_.emplace(std::string(path), std::move(controller));
  return ref;
}

void AnimatorSystem::OnPhase(World& world, FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const Time& time = world.GetTime();
  const std::int64_t frame = time.FrameCount();
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    PrefetchComponentsAhead(animators_, i);
    Animator* a = animators_[i];
    // An animator whose playFrame_ is the current frame is not advanced until a later one.
    if (a->playFrame_ == frame || !a->IsAlive() || !a->IsActiveAndEnabled()) continue;
    a->Advance(a->unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
}

void AnimatorSystem::Add(Animator& animator) {
  animator.systemIndex_ = animators_.size();
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  const std::size_t i = animator.systemIndex_;
  assert(i < animators_.size() && animators_[i] == &animator);
  // The last animator fills the gap, so order is not kept: removing slot 1 of 4 moves slot 3
  // there.
  animators_[i] = animators_.back();
  animators_[i]->systemIndex_ = i;
  animators_.pop_back();
}

}  // namespace lh
