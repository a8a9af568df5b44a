/*
 * Turns SDL events and scripted events into one state of pointer, keys and back button per frame.
 * In the Input phase OnPhase clears what lasts a single frame, polls SDL, adds the script events
 * that are due and has ApplyQueued work off the queue. Live pointer and key input passes through
 * that queue as well, so it reaches Apply the way a script's does, while focus, background, resize
 * and quit act during polling. Replay shuts out live pointer and key input except the display
 * keys. Apply writes each event to the recording, if one is open, before acting on it.
 */
#include "engine/platform/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace lh {
namespace {
constexpr double kTimeSlack = 1e-6;  // seconds: a script time written with six decimals still matches its frame
}  // namespace

InputSystem::InputSystem(World& world, bool pollEvents) : world_(world), pollEvents_(pollEvents) {
  if (pollEvents_) {
    // SDL counts the starts of a subsystem, so the destructor gives back only a start that
    // succeeded. After a failure scripts still play; just the polling is left out.
    sdlStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!sdlStarted_) Log::Warning(std::string("no input events: ") + SDL_GetError());
  }
}

InputSystem::~InputSystem() {
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int InputSystem::AddBackListener(std::function<void()> listener) {
  // Listeners and captures draw their ids from one counter, so an id from one list does not match
  // an entry of the other.
  backListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void InputSystem::RemoveBackListener(int id) {
  std::erase_if(backListeners_, [id](const auto& entry) { return entry.first == id; });
}

int InputSystem::CaptureBack(std::function<void()> handler) {
  backCaptures_.emplace_back(nextListenerId_, std::move(handler));
  return nextListenerId_++;
}

void InputSystem::ReleaseBack(int id) {
  std::erase_if(backCaptures_, [id](const auto& entry) { return entry.first == id; });
}

void InputSystem::Replay(std::vector<InputEvent> events) {
  // OnPhase stops at the first event that is not yet due, so an event out of order would hold up
  // earlier ones behind it. The sort is stable to keep a press before its release when both carry
  // the same time.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  script_ = std::move(events);
  scriptNext_ = 0;
  replaying_ = true;
}

bool InputSystem::Record(const std::filesystem::path& file) {
  auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
  if (!*out) {
    Log::Warning("cannot record the input to " + file.string());
    return false;
  }
  *out << "# seconds down|move|up x y (virtual pixels), or seconds key name\n";
  // Flushed here and after each event, so the file holds what happened so far even when the run
  // ends abruptly.
  out->flush();
  record_ = std::move(out);
  recordedSpeed_ = 1;
  return true;
}

void InputSystem::Pause(bool paused) {
  if (paused == paused_) return;
  // Set before the world is told, so a nested call with the same value returns at once.
  paused_ = paused;
  world_.NotifyAppPause(paused);
}

void InputSystem::Queue(InputEvent event) {
  if (event.kind == InputEvent::Kind::Move && !queue_.empty() && queue_.back().kind == InputEvent::Kind::Move) {
    queue_.back() = std::move(event);  // only the latest position of a run of moves matters
    return;
  }
  queue_.push_back(std::move(event));
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world_.RequestQuit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      WindowAway(InputEvent::Kind::Background);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      WindowAway(InputEvent::Kind::Foreground);
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      return;
    case SDL_KEYDOWN:
      HandleKeyDown(e.key);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(e.button);
      return;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(e.motion);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e.tfinger);
      return;
    default:
      return;
  }
}

void InputSystem::HandleWindowEvent(const SDL_WindowEvent& w) {
  if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) WindowAway(InputEvent::Kind::FocusLost);
  if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) WindowAway(InputEvent::Kind::FocusGained);
  if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    if (auto* render = world_.GetSystem<RenderSystem>()) render->RefreshScreen();
  }
}

void InputSystem::HandleKeyDown(const SDL_KeyboardEvent& k) {
  if (k.repeat) return;
  const SDL_Keycode key = k.keysym.sym;
  auto* render = world_.GetSystem<RenderSystem>();
  // The display keys are handled before the replay check, so they work during a replay too. They
  // do not enter the queue and so are not recorded.
  if (key == SDLK_F11 || (key == SDLK_RETURN && (k.keysym.mod & KMOD_ALT))) {
    if (render) render->ToggleFullscreen();
    return;
  }
  if (key == SDLK_F3) {
    if (render) render->ToggleDebugOverlay();
    return;
  }
  if (replaying_) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = SDL_GetKeyName(key);
  // SDL gives an empty name to a key it has no name for; a script line could not express such a
  // key.
  if (!event.key.empty()) Queue(std::move(event));
}

void InputSystem::HandleMouseButton(const SDL_MouseButtonEvent& b) {
  // Mouse events SDL makes up from touches are dropped: the touch itself counts.
  if (replaying_ || b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  const Vec2 at{float(b.x), float(b.y)};
  if (b.type == SDL_MOUSEBUTTONDOWN) {
    // The source that presses first owns the pointer until its own release. A finger that lands
    // while the mouse button is down is ignored, and so is its lifting.
    if (source_ != Source::None) return;
    source_ = Source::Mouse;
    QueuePointer(at, InputEvent::Kind::Down);
  } else {
    if (source_ != Source::Mouse) return;
    source_ = Source::None;
    QueuePointer(at, InputEvent::Kind::Up);
  }
}

void InputSystem::HandleMouseMotion(const SDL_MouseMotionEvent& m) {
  // Motion without a button held still counts, so the pointer follows a hovering mouse.
  if (replaying_ || m.which == SDL_TOUCH_MOUSEID || source_ == Source::Touch) return;
  QueuePointer({float(m.x), float(m.y)}, InputEvent::Kind::Move);
}

void InputSystem::HandleFinger(const SDL_TouchFingerEvent& f) {
  // Touches SDL makes up from the mouse are dropped likewise; only the first finger counts.
  if (replaying_ || f.touchId == SDL_MOUSE_TOUCHID) return;
  const Vec2 window = Screen::Of(world_).WindowSize();
  // SDL gives finger positions as shares of the window: (0.5, 0.25) in a window of 1280 × 720 is
  // the point (640, 180).
  const Vec2 at{f.x * window.x, f.y * window.y};
  if (f.type == SDL_FINGERDOWN) {
    if (source_ != Source::None) return;
    source_ = Source::Touch;
    fingerId_ = f.fingerId;
    QueuePointer(at, InputEvent::Kind::Down);
    return;
  }
  if (source_ != Source::Touch || f.fingerId != fingerId_) return;
  if (f.type == SDL_FINGERUP) {
    source_ = Source::None;
    QueuePointer(at, InputEvent::Kind::Up);
  } else {
    QueuePointer(at, InputEvent::Kind::Move);
  }
}

void InputSystem::QueuePointer(Vec2 windowPoint, InputEvent::Kind kind) {
  // Queued as a move first, so that a press or release takes the place of the moves just before it.
  InputEvent event;
  event.position = Screen::Of(world_).WindowToVirtual(windowPoint);
  Queue(std::move(event));
  // Queue has either replaced the last entry or added one, so the back is this event. After moves
  // to (10, 10) and (12, 10), a press at (13, 10) leaves one entry, the press. Setting the kind
  // before queuing would leave the move in front of it.
  queue_.back().kind = kind;
}

void InputSystem::SetPosition(Vec2 virtualPoint) {
  pointer_.position = virtualPoint;
  // Derived from the virtual point, so scripted events, which carry only virtual pixels, set both
  // positions.
  pointer_.windowPosition = Screen::Of(world_).VirtualToWindow(virtualPoint);
}

void InputSystem::WriteRecord(const InputEvent& event) {
  if (!record_) return;
  InputEvent stamped = event;
  // The time of applying, not of arrival: live events carry no time of their own, and one held
  // back by ApplyQueued must replay in the frame where it took effect. It also keeps the lines in
  // the order of time that the parser demands.
  stamped.time = world_.GetTime().RealTimeSinceStartup();
  *record_ << InputScript::Format(stamped) << '\n';
  record_->flush();
}

void InputSystem::RecordSpeed(int speed) {
  // Only changes are written, counted from the x1 that Record assumes. In a replay the script's
  // own speed events reach the recording through Apply.
  if (replaying_ || !record_ || speed == recordedSpeed_) return;
  recordedSpeed_ = speed;
  InputEvent event;
  event.kind = InputEvent::Kind::Speed;
  event.speed = speed;
  WriteRecord(event);
}

void InputSystem::WindowAway(InputEvent::Kind kind) {
  const bool away = kind == InputEvent::Kind::FocusLost || kind == InputEvent::Kind::Background;
  // Losing the focus and going to the background may both be reported for one trip away. The
  // second finds the state already set, so the trip is recorded and announced once.
  if (away == paused_) return;
  // A recorded session replays its trips away too, so the energy clock comes out the same.
  if (!replaying_) {
    InputEvent event;
    event.kind = kind;
    WriteRecord(event);
  }
  Pause(away);
}

void InputSystem::Apply(const InputEvent& event) {
  WriteRecord(event);
  switch (event.kind) {
    case InputEvent::Kind::Move:
      SetPosition(event.position);
      break;
    case InputEvent::Kind::Down:
      SetPosition(event.position);
      pointer_.held = true;
      pointer_.pressed = true;
      break;
    case InputEvent::Kind::Up:
      SetPosition(event.position);
      pointer_.held = false;
      pointer_.released = true;
      break;
    case InputEvent::Kind::Key:
      keys_.insert(event.key);
      if (event.key == "Escape" || event.key == "AC Back") {
        back_ = true;
        if (!backCaptures_.empty()) {
          // Only the newest capture gets the press, and the listeners do not hear of it. An empty
          // capture swallows it too.
          const auto capture = backCaptures_.back().second;  // it may release itself
          if (capture) capture();
          break;
        }
        // Because the copy is walked, a listener removed by an earlier one during this press is
        // still called once more.
        const auto listeners = backListeners_;  // a listener may remove itself
        for (const auto& [id, listener] : listeners) {
          if (listener) listener();
        }
      }
      break;
    case InputEvent::Kind::Clock: {
      // The script parser's limit of a hundred years, about 3.16e9 seconds, keeps this in range:
      // even in nanoseconds a 64-bit count reaches about 292 years.
      const auto step = std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(event.jump));
      auto* clock = world_.GetSystem<LocalClockSystem>();
      if (!clock || !clock->Clock().Jump(step)) Log::Warning("this run reads the machine's clock, which a script cannot move");
      break;
    }
    case InputEvent::Kind::Speed:
      scriptedSpeed_ = event.speed;
      break;
    case InputEvent::Kind::FocusLost:
    case InputEvent::Kind::Background:
      Pause(true);
      break;
    case InputEvent::Kind::FocusGained:
    case InputEvent::Kind::Foreground:
      Pause(false);
      break;
  }
}

void InputSystem::ApplyQueued() {
  // At most one change of the pointer's state per frame; the rest waits for the next frames.
  bool changed = false;
  size_t i = 0;
  for (; i < queue_.size(); ++i) {
    InputEvent event = queue_[i];
    // A second press without a release, or a release without a press, only moves the pointer.
    if ((event.kind == InputEvent::Kind::Down && pointer_.held) || (event.kind == InputEvent::Kind::Up && !pointer_.held))
      event.kind = InputEvent::Kind::Move;
    const bool change = event.kind == InputEvent::Kind::Down || event.kind == InputEvent::Kind::Up;
    // A queue of down, move, up, move gives down and move in this frame, up and move in the next.
    // A quick tap is thus seen as pressed in one frame and released in a later one. Keys behind
    // the stop wait as well, which keeps the order.
    if (change && changed) break;
    changed = changed || change;
    Apply(event);
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
}

void InputSystem::OnPhase(World& world, FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // These values hold for one frame, so they are cleared before anything new is applied; held and
  // the position stay. A scripted speed of 0 means that none was set this frame.
  pointer_.pressed = false;
  pointer_.released = false;
  keys_.clear();
  back_ = false;
  scriptedSpeed_ = 0;
  if (pollEvents_ && sdlStarted_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }
  const double now = world.GetTime().RealTimeSinceStartup();
  // With the slack, an event written as 0.016667 is due in the frame at 0.0166666… and does not
  // slip to the next one.
  while (scriptNext_ < script_.size() && script_[scriptNext_].time <= now + kTimeSlack) {
    // Added directly and not through Queue, so the moves of a script are not merged.
    queue_.push_back(script_[scriptNext_++]);
  }
  ApplyQueued();
}

}  // namespace lh
