#pragma once
// The window and the renderer. With a window open, every frame ends with the cameras drawing the
// world into it (SDL's accelerated renderer, or its software renderer when no accelerated one can be
// made). Without a window (headless runs, tests) nothing is drawn per frame; RenderFrame() draws the
// world as it stands into an offscreen picture made with the software renderer, which needs no
// display. Screenshots are drawn the same way.
//
// Full screen: `WindowOptions::fullscreen`, else the choice remembered in the plain preferences
// ("isFullScreen", 1 or 0); ToggleFullscreen (F11, Alt+Enter) switches and remembers it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameFence.h"
#include "engine/render/Screen.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace lh {

class FontStore;
class TextureCache;

struct WindowOptions {
  int width = 1280;   ///< window points
  int height = 720;   ///< window points
  /// Unset: the choice remembered in the plain preferences (windowed when none is).
  std::optional<bool> fullscreen;
  /// Use the software renderer even when an accelerated one exists (benchmarks, comparisons).
  bool software = false;
  /// Wait for the display's refresh when showing a frame.
  bool vsync = true;
  std::string title = "Lanehold";
};

class RenderSystem : public WorldSystem {
 public:
  static constexpr const char* kFullscreenKey = "isFullScreen";

  explicit RenderSystem(World& world);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Opens the resizable window. False (logged) when there is no display or no renderer.
  bool OpenWindow(const WindowOptions& options);
  bool HasWindow() const { return window_ != nullptr; }
  SDL_Window* Window() const { return window_; }
  /// Name of the renderer in use ("software", "opengl", ...), empty before the first one is made.
  std::string RendererName() const;

  bool IsFullscreen() const { return fullscreen_; }
  /// Switches the window between desktop full screen and windowed, and remembers the choice.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

  /// Size of the offscreen picture, in pixels, when there is no window (default 1280 × 720).
  void SetOffscreenSize(int width, int height);

  const Screen& GetScreen() const { return screen_; }
  /// Reads the window's and the output's size again (after the window changed size).
  void RefreshScreen();
  FontStore& Fonts() { return *fonts_; }
  TextureCache& Textures() { return *textures_; }
  Canvas& GetCanvas() { return canvas_; }

  /// Draws the world as it stands into the window's back buffer (not shown) or the offscreen picture.
  void RenderFrame();
  /// The picture last drawn, as 32-bit RGBA pixels (free with SDL_FreeSurface); null before the
  /// first frame or on failure (logged).
  SDL_Surface* ReadPixels();
  /// Draws the world as it stands and writes it as a PNG. False (logged) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);

  /// Frames per second, entity and draw counts in the top-left corner (F3).
  void ToggleDebugOverlay() { debugOverlay_ = !debugOverlay_; }
  /// Virtual pixels from the top of the screen to the debug overlay's box.
  static constexpr int kDebugOverlayTop = 96;
  bool DebugOverlay() const { return debugOverlay_; }
  /// What the last drawn frame cost.
  const DrawStats& LastStats() const { return lastStats_; }

  void OnPhase(World& world, FramePhase phase) override;

 private:
  bool EnsureRenderer();
  void DrawOverlay();
  /// Submits what `camera` sees to the canvas, for a pass of its own.
  void QueuePass(const Camera& camera);
  /// Gets the pictures and texts of the frame as it stands ready for their textures, before the
  /// window has a renderer: a window's first frame is decoded and set while its GL driver loads.
  void PrepareFrame();
  void RememberFullscreen();

  World& world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;
  int offscreenWidth_ = 1280;
  int offscreenHeight_ = 720;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
  bool drawn_ = false;
  bool debugOverlay_ = false;
  double overlayFps_ = 0;
  Screen screen_;
  std::unique_ptr<FontStore> fonts_;
  std::unique_ptr<TextureCache> textures_;
  Canvas canvas_;
  DrawStats lastStats_;
  FrameFence frameFence_;
};

}  // namespace lh
