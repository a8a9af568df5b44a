#pragma once
// An engine module that takes part in the frame (input, physics, tweens, rendering, audio).

namespace lh {

class World;

enum class FramePhase {
  Input,    ///< before Start: poll the platform's events
  Physics,  ///< after Start, before Update: move bodies, deliver contact-enter events
  Tweens,   ///< after the scheduler, before LateUpdate
  Render,   ///< last: draw the frame
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnPhase(World& world, FramePhase phase) {}
  /// The app went to the background (true) or came back (false).
  virtual void OnAppPause(World& world, bool paused) {}
  virtual void OnAppQuit(World& world) {}
};

}  // namespace lh
