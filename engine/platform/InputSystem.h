#pragma once
// Input: the primary pointer, key presses and the app's own window events.
//
// The mouse acts as the primary finger and SDL's touch events are taken too, but never both for one
// gesture: events SDL makes up from the other kind are dropped, and while one finger or the left
// button is down, no other gesture starts. Positions are kept in virtual pixels (0,0 top-left) and in
// window points.
//
// A pointer changes state at most once per frame: a press and its release that arrive within one
// frame are seen in two consecutive frames, so every tap is seen held for at least one frame.
//
// Escape (and the phone's back key) is the back button: BackPressed() is true for the frame, and every
// back listener runs. F11 and Alt+Enter toggle full screen, F3 the debug overlay. Focus loss tells
// the world the app is paused (its components decide what to do; the preferences are flushed), focus
// return that it resumed; closing the window asks the world to quit.
//
// Replay (`--input FILE`): the script's events are delivered at their times and live pointer and key
// input is ignored. The script's app events act as the window's: focus loss and going to the
// background pause the app, focus return and coming back resume it; a clock event moves the world's
// local clock (LocalClockSystem); a speed line is handed to the battle (ScriptedSpeed). Record (`--record FILE`): every pointer and key event delivered is written in the
// script format as it happens.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/InputScript.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace lh {

struct PointerState {
  bool held = false;      ///< down in this frame (including the frame it went down)
  bool pressed = false;   ///< went down in this frame
  bool released = false;  ///< went up in this frame
  Vec2 position;          ///< virtual pixels, 0,0 top-left
  Vec2 windowPosition;    ///< window points
};

class InputSystem : public WorldSystem {
 public:
  /// `pollEvents`: take events from SDL's queue each frame (windowed runs; tests that push events).
  InputSystem(World& world, bool pollEvents);
  ~InputSystem() override;

  const PointerState& Pointer() const { return pointer_; }
  bool PointerHeld() const { return pointer_.held; }
  bool PointerDown() const { return pointer_.pressed; }
  bool PointerUp() const { return pointer_.released; }
  /// Virtual pixels.
  Vec2 PointerPosition() const { return pointer_.position; }
  /// Window points, as mouse events and Camera::ScreenToWorldPoint take them.
  Vec2 PointerWindowPosition() const { return pointer_.windowPosition; }

  /// The key named as SDL names keys ("Escape", "A") went down in this frame.
  /// Asked for a dozen keys every frame, in which mostly none went down.
  bool KeyPressed(std::string_view keyName) const { return !keys_.empty() && keys_.find(keyName) != keys_.end(); }
  /// The back button (Escape, the phone's back key) went down in this frame.
  bool BackPressed() const { return back_; }
  /// Runs `listener` whenever the back button goes down; returns an id for RemoveBackListener.
  int AddBackListener(std::function<void()> listener);
  void RemoveBackListener(int id);
  /// While held, the back button goes to `handler` alone and no back listener runs (a modal
  /// question takes it for its "No"); the newest capture wins. Returns an id for ReleaseBack.
  int CaptureBack(std::function<void()> handler);
  void ReleaseBack(int id);

  /// Replays `events` (sorted by time) from now on; live pointer and key input is ignored.
  void Replay(std::vector<InputEvent> events);
  /// Writes every delivered pointer and key event to `file`. False (logged) when it cannot be opened.
  bool Record(const std::filesystem::path& file);
  /// Script events not yet delivered.
  size_t PendingScriptEvents() const { return script_.size() - scriptNext_; }
  /// A script is being replayed (live input is ignored).
  bool Replaying() const { return replaying_; }
  /// The battle speed a script's speed line set in this frame, 0 when none did.
  int ScriptedSpeed() const { return scriptedSpeed_; }
  /// The battle's speed this frame. When recording (not replaying: the script's own lines are
  /// written then) a speed line is written whenever it differs from the last one written, which
  /// counts as 1 when the recording starts and after ResetRecordedSpeed.
  void RecordSpeed(int speed);
  /// A battle begins, and a replay starts every battle at x1.
  void ResetRecordedSpeed() { recordedSpeed_ = 1; }

  /// Takes one SDL event as if it came from the queue.
  void HandleEvent(const SDL_Event& event);

  void OnPhase(World& world, FramePhase phase) override;

 private:
  // The kinds of SDL event HandleEvent takes apart.
  void HandleWindowEvent(const SDL_WindowEvent& window);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void HandleMouseButton(const SDL_MouseButtonEvent& button);
  void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  /// Queues a pointer event of `kind` at `windowPoint` (window points).
  void QueuePointer(Vec2 windowPoint, InputEvent::Kind kind);
  void Queue(InputEvent event);
  void Apply(const InputEvent& event);
  void ApplyQueued();
  void SetPosition(Vec2 virtualPoint);
  void Pause(bool paused);
  /// The window or the platform sent the app away or back: pauses or resumes, and records it.
  void WindowAway(InputEvent::Kind kind);
  void WriteRecord(const InputEvent& event);

  World& world_;
  bool pollEvents_;
  bool sdlStarted_ = false;
  PointerState pointer_;
  std::set<std::string, std::less<>> keys_;
  bool back_ = false;
  int scriptedSpeed_ = 0;
  int recordedSpeed_ = 1;
  bool paused_ = false;
  // The gesture in progress: which device holds the pointer.
  enum class Source { None, Mouse, Touch };
  Source source_ = Source::None;
  std::int64_t fingerId_ = 0;
  std::vector<InputEvent> queue_;  // delivered in order, at most one pointer state change per frame
  std::vector<InputEvent> script_;
  size_t scriptNext_ = 0;
  bool replaying_ = false;
  std::unique_ptr<std::ofstream> record_;
  std::vector<std::pair<int, std::function<void()>>> backListeners_;
  std::vector<std::pair<int, std::function<void()>>> backCaptures_;
  int nextListenerId_ = 1;
};

}  // namespace lh
