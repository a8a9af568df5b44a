/*
 * Runs an animator's state machine and puts the matching picture on a sprite renderer. Play and
 * Advance change the state and its times, then call ShowFrame, which derives the frame from them
 * and touches the renderer only when the frame or folder changed. Load must have succeeded before
 * a state can be set, so a `state_` of 0 or more implies a valid `controller_`; the getters rely
 * on that.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace lh {
namespace {

// Fixed frame steps add up with rounding errors; a frame or state end this close counts as reached.
constexpr double kTimeEpsilon = 1e-7;

// The name getters return references, so the empty result has to be a string that outlives the
// call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

void Animator::Describe(ClassInfo<Animator>& c) {
  c.Field("controller", &Animator::controller);
  c.Field("spriteFolder", &Animator::spriteFolder_);
  c.Field("speed", &Animator::speed);
  c.Field("unscaled", &Animator::unscaled);
  c.Field("renderer", &Animator::renderer);
}

void Animator::Awake() {
  // A state already started by an earlier Play() is kept; the default is played only when none is
  // set.
  if (Load() && state_ < 0) Play(controller_->States()[controller_->DefaultIndex()].name);
}

bool Animator::Load() {
  if (controller_) return true;
  if (controller.empty()) return false;
  system_ = GetWorld().GetSystem<AnimatorSystem>();
  if (!system_) return false;
  // Set before the animator joins the system: if reading the file throws, `controller_` stays null
  // and OnDestroy does not try to remove an animator that was never added.
  controller_ = &system_->Controller(controller);
  system_->Add(*this);
  return true;
}

void Animator::OnDestroy() {
  if (system_ && controller_) system_->Remove(*this);
  system_ = nullptr;
}

bool Animator::Play(std::string_view state) {
  const int index = Load() ? controller_->IndexOf(state) : -1;
  if (index < 0) {
    Log::Warning("animator of " + GetEntity().Name() + " has no state \"" + std::string(state) + "\"");
    return false;
  }
  state_ = index;
  time_ = 0;
  nextState_ = -1;
  nextTime_ = 0;
  transitionLeft_ = 0;
  playFrame_ = GetWorld().GetTime().FrameCount();
  ShowFrame();
  return true;
}

void Animator::SetSpriteFolder(std::string folder) {
  spriteFolder_ = std::move(folder);
  // Makes ShowFrame fetch the new folder's pictures even though the frame itself has not changed.
  folderShown_ = false;
  if (state_ >= 0) ShowFrame();
}

const std::string& Animator::CurrentStateName() const {
  return state_ >= 0 ? controller_->States()[state_].name : Empty();
}

double Animator::NormalizedTime() const {
  return state_ >= 0 ? time_ / controller_->States()[state_].Length() : 0.0;
}

const std::string& Animator::NextStateName() const {
  return nextState_ >= 0 ? controller_->States()[nextState_].name : Empty();
}

const std::string& Animator::CurrentFrameName() const { return shownFrame_ ? *shownFrame_ : Empty(); }

std::size_t Animator::FrameIndex(int state, double time) const {
  const AnimatorState& s = controller_->States()[state];
  const std::size_t count = s.frames.size();
  // With a frameTime of 0.1, a time of 0.3 divides to just under 3, and the epsilon lifts it to
  // frame 3. At 0.45 s the step is 4: with four frames a loop wraps to frame 0, while a
  // non-looping state stays on frame 3.
  const double steps = std::floor(time / s.frameTime + kTimeEpsilon);
  const std::size_t index = steps > 0 ? static_cast<std::size_t>(steps) : 0;
  return s.loop ? index % count : std::min(index, count - 1);
}

void Animator::Advance(double seconds) {
  if (state_ < 0) return;
  double left = std::max(0.0, static_cast<double>(speed)) * seconds;
  if (left <= 0) return;
  const auto& states = controller_->States();
  // Each round ends the time, a transition, or a state that hands over; a state lasts above 0 s.
  while (left > 0) {
    if (nextState_ >= 0) {
      if (left + kTimeEpsilon < transitionLeft_) {
        time_ += left;
        nextTime_ += left;
        transitionLeft_ -= left;
        break;
      }
      // Uses only what the transition still needs; the rest of `left` goes to the new state in the
      // next round. If `left` was short by less than the epsilon it ends slightly below 0, which
      // stops the loop.
      const double step = std::max(transitionLeft_, 0.0);
      time_ += step;
      nextTime_ += step;
      left -= step;
      state_ = nextState_;
      // ShowFrame has been drawing the next state at `nextTime_`, so carrying that time over keeps
      // its frames from jumping back.
      time_ = nextTime_;
      nextState_ = -1;
      transitionLeft_ = 0;
      continue;
    }
    const AnimatorState& s = states[state_];
    if (s.loop || s.nextIndex < 0) {
      time_ += left;
      break;
    }
    const double toEnd = s.Length() - time_;
    if (left + kTimeEpsilon < toEnd) {
      time_ += left;
      break;
    }
    // `toEnd` is negative when a transition lasted longer than the state it led into; no time is
    // handed back then, and `time_` is not pulled back to the end. Normal case: length 0.48,
    // `time_` 0.46, `left` 0.05 and transition 0.05 leave 0.03 for the transition, so `time_` ends
    // at 0.51, `nextTime_` at 0.03 and `transitionLeft_` at 0.02.
    left -= std::max(toEnd, 0.0);
    time_ = std::max(time_, s.Length());
    if (s.transition > 0) {
      nextState_ = s.nextIndex;
      nextTime_ = 0;
      transitionLeft_ = s.transition;
    } else {
      state_ = s.nextIndex;
      time_ = 0;
    }
  }
  ShowFrame();
}

SpriteRenderer* Animator::FindRenderer() {
  // The search result is kept in the handle, so the entity is searched again only while the handle
  // yields null.
  if (SpriteRenderer* r = renderer.Get()) return r;
  SpriteRenderer* found = GetEntity().GetComponent<SpriteRenderer>();
  if (!found) found = GetEntity().GetComponentInChildren<SpriteRenderer>(true);
  renderer = Handle<SpriteRenderer>(found);
  return found;
}

void Animator::ShowFrame() {
  const bool handing = nextState_ >= 0;
  const int state = handing ? nextState_ : state_;
  const std::string& frame = controller_->States()[state].frames[FrameIndex(state, handing ? nextTime_ : time_)];
  // Compares addresses, not text: frames of the same name in two states count as different, so a
  // change of state sets the sprite again.
  const bool changed = shownFrame_ != &frame;
  shownFrame_ = &frame;
  if (spriteFolder_.empty() || (!changed && folderShown_)) return;
  if (!folderShown_) {
    // The folder's table is looked up once per folder and reused for later frames. Without a
    // sprite store the table is null and the renderer is given a null sprite.
    auto* store = GetWorld().GetSystem<SpriteStore>();
    shownFrames_ = store ? &store->Frames(spriteFolder_) : nullptr;
    folderShown_ = true;
  }
  // The frame names live in the animator file for the run: the folder's table finds them by address.
  if (SpriteRenderer* r = FindRenderer()) r->SetSprite(shownFrames_ ? shownFrames_->Find(frame) : nullptr);
}

}  // namespace lh
