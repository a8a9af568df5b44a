#pragma once
// Plays the states of an animator file (see AnimatorController) on an entity: which state runs,
// how far it is (normalized time), which frame name is shown, and the hand-over between states.
//
// Time. The animator advances once per frame by the frame's game time (real time with `unscaled`)
// times `speed`; a speed of 0 freezes it (below 0 counts as 0). A state played during a frame starts
// counting in the next frame, so each frame of it is shown for its full frame time.
//
// Normalized time is the time in the state divided by the state's length (frames × frameTime). It
// passes 1.0 when the last frame has had its time and keeps growing: a looping state reads 2.5 half
// way through its third round, a non-looping state without `next` holds its last frame and goes on
// counting, as the game compares it with 1.0 to know that a state is done.
//
// Hand-over. When a non-looping state with `next` reaches its end it hands over to `next`: with a
// `transition` of 0 at once; otherwise a transition of that many seconds begins, during which
// IsInTransition() is true, CurrentStateName() and NormalizedTime() still report the ending state
// (its normalized time going above 1), and the frames shown are already those of `next`, counted from
// the start of the transition. When the transition is over, `next` is the current state and its time
// includes the transition. Play() never blends: it starts the state at once, not in transition.
//
// Frames. CurrentFrameName() is the name of the frame shown. With a sprite folder set (the template's
// `spriteFolder`, or SetSpriteFolder), the animator also shows folder + "/" + frame name on its sprite
// renderer (the `renderer` field, else the entity's own, else the first one below it) whenever the
// frame or the folder changes.
//
// The state is kept while the entity is hidden; a hidden or disabled animator does not advance.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteStore.h"

namespace lh {

class AnimatorController;
class AnimatorSystem;
class SpriteRenderer;

class Animator : public Component {
  // What the frame's advance reads of every animator comes first, in the cache line after the
  // engine's own fields: a battle has thousands of animators.
 public:
  /// Multiplies the time; 0 freezes the animator.
  float speed = 1;
  /// Advance on real (unscaled) time, so it plays while the time scale is 0.
  bool unscaled = false;

 private:
  int state_ = -1;
  int nextState_ = -1;        // the state handed over to, during a transition
  double time_ = 0;           // seconds in the current state, speed applied
  std::int64_t playFrame_ = -1;
  const AnimatorController* controller_ = nullptr;
  const std::string* shownFrame_ = nullptr;

 private:
  /// Folder of the frame pictures ("Textures/Characters/Enemies/Enemy_01/Walk"); empty: the renderer
  /// is left alone and only CurrentFrameName() tells the frame. Changed only through
  /// SetSpriteFolder, so that a frame that shows the same picture reads no folder name.
  std::string spriteFolder_;
  double nextTime_ = 0;       // seconds into it
  double transitionLeft_ = 0; // seconds of the transition still to run

 public:
  /// Resource path of the animator file ("Animations/Enemy"); empty: no states.
  std::string controller;
  /// The renderer the sprite folder applies to; empty: the entity's own, else the first one below it.
  Handle<SpriteRenderer> renderer;

  static void Describe(ClassInfo<Animator>& c);
  /// Reads the file (DataError when it is missing or malformed) and plays the default state.
  void Awake() override;
  void OnDestroy() override;

  /// Starts the state from its beginning; false (logged) when there is no state of that name.
  bool Play(std::string_view state);
  /// Name of the current state (the ending one during a transition); empty without states.
  const std::string& CurrentStateName() const;
  bool IsPlaying(std::string_view state) const { return CurrentStateName() == state; }
  double NormalizedTime() const;
  bool IsInTransition() const { return nextState_ >= 0; }
  /// The state being handed over to during a transition, else empty.
  const std::string& NextStateName() const;
  /// Name of the frame shown; empty without states.
  const std::string& CurrentFrameName() const;
  const AnimatorController* Controller() const { return controller_; }
  const std::string& SpriteFolder() const { return spriteFolder_; }
  /// Shows the frames from `folder` from now on (the current frame at once); empty: leaves the
  /// renderer alone.
  void SetSpriteFolder(std::string folder);

  /// Advances by `seconds` before speed (the animator system calls this each frame).
  void Advance(double seconds);
  /// The frame in which Play() last ran.
  std::int64_t PlayFrame() const { return playFrame_; }

 private:
  friend class AnimatorSystem;

  /// Index of the frame of state `state` at `time` seconds into it.
  std::size_t FrameIndex(int state, double time) const;
  /// Reads the file on first use; false when the animator has none.
  bool Load();
  void ShowFrame();
  SpriteRenderer* FindRenderer();

  AnimatorSystem* system_ = nullptr;
  std::size_t systemIndex_ = 0;
  SpriteStore::FolderFrames* shownFrames_ = nullptr;  // the folder's pictures by frame name
  bool folderShown_ = false;  // the renderer shows a picture of the current folder
};

}  // namespace lh
