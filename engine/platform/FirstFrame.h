#pragma once
// The window's first frame, and the start-up work that waits until it is on screen.
//
// The dynamic loader lets one thread at a time open a library or start a thread. A windowed start
// spends most of its way to the first picture in the loader (the GL driver, loaded beside the game
// being put together), so any other library opened or thread started meanwhile, on any thread,
// holds the main thread up at its own next library or thread. A windowed start therefore holds
// back, until its first frame is shown, the work of the start that loads libraries or starts
// threads and that the first frame does not draw: the game's own backend starts its workers then,
// and the network workers begin their first request then. What the game does, and in which frame,
// stays the same: a request sent before still waits for its answer, only the loading moves.
//
// A run that holds nothing (headless runs, replays, the tests) does all of it at once, as it comes.

#include <atomic>
#include <functional>

namespace lh {

class FirstFrame {
 public:
  /// While one lives, the work is held back until Shown(); ending it shows the first frame as done.
  /// One at a time, taken on the game's thread before the game is put together.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

  /// The first frame is on screen: the work held back runs now on the calling (game) thread, oldest
  /// first, and the threads waiting for it go on. Does nothing when nothing is held.
  static void Shown();
  /// True from a Hold until Shown().
  static bool Held();
  /// Runs `job` now on the calling thread, or, while held, on the game's thread once the first frame
  /// is shown. True when it ran now.
  static bool RunAfter(std::function<void()> job);
  /// Blocks the calling (background) thread while held, until the first frame is shown or `stop`
  /// turns true (whoever sets it then calls WakeWaiters).
  static void Wait(const std::atomic<bool>& stop);
  /// Wakes the waiting threads to look at their stop flags again.
  static void WakeWaiters();
};

}  // namespace lh
