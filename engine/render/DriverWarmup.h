#pragma once
// Loads the GL driver of the window's renderer on a thread of its own while the game is put
// together, after the image and font libraries the first frame is prepared with.
//
// Making the renderer is the longest step before the first frame, and about half of it is the
// dynamic loader mapping and relocating the driver: the GL dispatch libraries, Mesa's driver and
// the shader compiler it brings. Loaded ahead, they stay loaded, and the renderer made later on
// the main thread finds them there and only has to make its context. The window and the renderer
// themselves are still made on the main thread, as SDL asks.
//
// While the loader loads a library, it holds a lock that starting a thread or opening a library
// waits for on any other thread: start the warm-up after the start-up's own threads are running.
// The main thread's own library on the way (SDL's event system opens one) is opened before the
// loading starts, and what else would load meanwhile waits for the first frame
// (engine/platform/FirstFrame.h).

#include <filesystem>
#include <thread>
#include <vector>

namespace lh {

class DriverWarmup {
 public:
  /// Starts loading the driver.
  DriverWarmup();
  /// Waits until it is loaded (or found missing): a program that ends meanwhile would tear down
  /// libraries still being set up.
  ~DriverWarmup();
  DriverWarmup(const DriverWarmup&) = delete;
  DriverWarmup& operator=(const DriverWarmup&) = delete;

  /// The GL libraries a renderer may open, in the order they are loaded: the dispatch libraries of
  /// GLX and EGL, Mesa's side of them, then the driver beside them. A missing dispatch library or
  /// driver is left out (finding the driver's folder opens the dispatch libraries).
  static std::vector<std::filesystem::path> Libraries();

 private:
  bool eventsStarted_;
  std::thread thread_;
};

}  // namespace lh
