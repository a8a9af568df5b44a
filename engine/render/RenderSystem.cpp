/*
 * Draws the world through its cameras, into a window or, when none is open, into a surface in
 * memory. Each frame clears the output, then runs one pass per camera: the drawables that camera
 * sees put their pictures on the shared canvas, and the end of the pass sends them to the
 * renderer. The render phase presents frames only with a window; a screenshot draws its own frame
 * and so works without one. The window, renderer, offscreen surface and textures depend on each
 * other, so they are released in a fixed order.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontStore.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/TextureCache.h"

namespace lh {
namespace {

LH_PREFETCH_HELPER void PrefetchThreeLines(const void* object) {
  PrefetchTwoLines(object);
  Prefetch(static_cast<const char*>(object) + 128);
}

}  // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world),
      fonts_(std::make_unique<FontStore>(world.GetResources())),
      textures_(std::make_unique<TextureCache>()),
      canvas_(*fonts_, *textures_) {
  // Gives the screen a size before any window or frame exists. Offscreen, the two sizes are the
  // same.
  screen_.SetSizes({float(offscreenWidth_), float(offscreenHeight_)},
                   {float(offscreenWidth_), float(offscreenHeight_)});
}

// Goes from the dependent to what it depends on: the fence needs the renderer's GL context, the
// textures belong to the renderer, and the renderer draws into the offscreen surface or the
// window. The video subsystem stops last.
RenderSystem::~RenderSystem() {
  frameFence_.Detach();
  textures_->SetRenderer(nullptr);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
  if (window_) return true;
  // Needs no renderer, so it can run before the video subsystem and the window are there.
  PrepareFrame();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("no display: ") + SDL_GetError());
    return false;
  }
  // Noted as soon as the subsystem is up, so the destructor stops it even when the window or the
  // renderer fails below.
  videoStarted_ = true;
  auto* prefs = world_.GetSystem<PreferencesSystem>();
  // A mode given in the options wins over the saved preference; with neither, the game opens in a
  // window.
  fullscreen_ = options.fullscreen.value_or(prefs && prefs->Prefs().Plain().GetInt(kFullscreenKey, 0) == 1);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  const std::filesystem::path icon = world_.GetResources().FileOf("Textures/UI/icon", ".png");
  if (world_.GetResources().Exists("Textures/UI/icon", ".png")) {
    if (SDL_Surface* picture = LoadPicture(icon.c_str())) {
      SDL_SetWindowIcon(window_, picture);
      SDL_FreeSurface(picture);
    }
  }
  // SDL queues the draws of a frame and runs them together, also when the renderer is picked by
  // name (SDL_RENDER_DRIVER), where it would otherwise run each draw at once: on the software
  // renderer that per-draw setup costs about a tenth of a frame of thousands of sprites. The same
  // pictures either way; SDL_RENDER_BATCHING=0 in the environment still turns it off.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
  const Uint32 present = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | present);
  if (!renderer_) {
    if (!options.software) Log::Info(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Warning(std::string("cannot draw into the window: ") + SDL_GetError());
    // With window_ null again, the render phase stays idle and a later call does not take the
    // window for open.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  if (offscreen_) {
    SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
  }
  textures_->SetRenderer(renderer_);
  textures_->SetLinearFiltering(true);
  frameFence_.Attach(renderer_);
  Log::Info("drawing with the " + RendererName() + " renderer");
  RefreshScreen();
  return true;
}

std::string RenderSystem::RendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

// Without a window only the remembered mode changes; OpenWindow() reads it back when its options
// name none.
void RenderSystem::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  RememberFullscreen();
}

void RenderSystem::RememberFullscreen() {
  if (auto* prefs = world_.GetSystem<PreferencesSystem>()) {
    prefs->Prefs().Plain().SetInt(kFullscreenKey, fullscreen_ ? 1 : 0);
    prefs->Prefs().Plain().Save();
  }
}

void RenderSystem::SetOffscreenSize(int width, int height) {
  // At least one pixel each way, so that a zero or negative size still gives a surface that can be
  // made.
  offscreenWidth_ = std::max(width, 1);
  offscreenHeight_ = std::max(height, 1);
  if (offscreen_ && (offscreen_->w != offscreenWidth_ || offscreen_->h != offscreenHeight_)) {
    // The renderer draws into this surface, so the textures let go of the renderer first, then the
    // renderer goes, then the surface. EnsureRenderer() makes both anew at the new size, and until
    // a frame is drawn there ReadPixels() returns null.
    textures_->SetRenderer(nullptr);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    drawn_ = false;
  }
  // With a window open the new size is only stored, as the screen follows the window.
  if (!window_) {
    screen_.SetSizes({float(offscreenWidth_), float(offscreenHeight_)},
                     {float(offscreenWidth_), float(offscreenHeight_)});
  }
}

// A window's renderer sits in the same field, so the offscreen surface is made only when there is
// no renderer at all. On failure both fields are left null and the next frame tries again.
bool RenderSystem::EnsureRenderer() {
  if (renderer_) return true;
  offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, offscreenWidth_, offscreenHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreen_) renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
  if (!renderer_) {
    Log::Warning(std::string("cannot draw offscreen: ") + SDL_GetError());
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    return false;
  }
  textures_->SetRenderer(renderer_);
  return true;
}

void RenderSystem::RefreshScreen() {
  if (window_) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // The two sizes differ on a high-density display: a window of 1280x720 units may have an
    // output of 2560x1440 pixels.
    screen_.SetSizes({float(ww), float(wh)}, {float(pw), float(ph)});
  } else {
    screen_.SetSizes({float(offscreenWidth_), float(offscreenHeight_)},
                     {float(offscreenWidth_), float(offscreenHeight_)});
  }
}

void RenderSystem::RenderFrame() {
  if (!EnsureRenderer()) return;
  RefreshScreen();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Black shows wherever no camera clears and nothing is drawn.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  canvas_.ResetStats();
  for (Camera* camera : Camera::InDrawOrder(world_)) {
    if (camera->clear) {
      const Color c = camera->backgroundColor;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128 and 1.0 stays 255.
      // Components are expected between 0 and 1, as nothing clamps them here.
      SDL_SetRenderDrawColor(renderer_, Uint8(c.r * 255 + 0.5f), Uint8(c.g * 255 + 0.5f), Uint8(c.b * 255 + 0.5f),
                             255);
      // SDL clears the whole target whatever the clip, so a camera that clears also wipes what the
      // cameras before it drew.
      SDL_RenderClear(renderer_);
    }
    QueuePass(*camera);
    canvas_.EndPass(renderer_);
  }
  // Copied before the overlay is drawn, so the overlay shows this frame's count without its own
  // drawing.
  lastStats_ = canvas_.Stats();
  if (debugOverlay_) DrawOverlay();
  textures_->EndFrame();
  drawn_ = true;
}

void RenderSystem::QueuePass(const Camera& camera) {
  canvas_.BeginPass(camera, screen_);
  const auto& drawables = Drawable::All();
  for (size_t i = 0; i < drawables.size(); ++i) {
    // Thousands of drawables lie spread over the heap: the first three lines of the ones a few
    // places ahead (what is read of them) and of the entities of those half as far ahead (flags,
    // layer, world matrix; their pointers are in the cache by then) are asked for while this one
    // is drawn. (Kept in the loop: the compiler dropped the hints when this step was a function
    // of its own.)
    if (i + kPrefetchAhead < drawables.size()) PrefetchThreeLines(drawables[i + kPrefetchAhead]);
    if (i + kPrefetchAhead / 2 < drawables.size()) PrefetchThreeLines(&drawables[i + kPrefetchAhead / 2]->GetEntity());
    Drawable* d = drawables[i];
    if (!d->IsAlive() || !d->IsActiveAndEnabled()) continue;
    const Entity& entity = d->GetEntity();
    // The list of drawables is not bound to one world, so those of other worlds are dropped here,
    // along with layers this camera does not draw.
    if (&entity.GetWorld() != &world_ || !camera.Draws(entity.Layer())) continue;
    d->Draw(canvas_);
  }
}

// Runs the same passes as RenderFrame() but ends each without a renderer, so nothing reaches the
// screen.
void RenderSystem::PrepareFrame() {
  for (Camera* camera : Camera::InDrawOrder(world_)) {
    QueuePass(*camera);
    canvas_.EndPassPreparing();
  }
}

void RenderSystem::DrawOverlay() {
  const Time& time = world_.GetTime();
  const double dt = time.UnscaledDeltaTime();
  // A running average, so the number stays readable: at 60, a frame of 0.025 s (40 fps) moves it
  // to 54 + 4 = 58. The first measured frame sets it outright, and a time step of 0 leaves it
  // alone.
  if (dt > 0) overlayFps_ = overlayFps_ <= 0 ? 1.0 / dt : overlayFps_ * 0.9 + 0.1 / dt;
  const std::string text = std::to_string(static_cast<int>(overlayFps_ + 0.5)) + " fps\n" +
                           std::to_string(world_.EntityCount()) + " entities\n" +
                           std::to_string(lastStats_.drawCalls) + " draw calls";
  const int size = std::max(8, static_cast<int>(18 * screen_.PixelScale()));
  // The key holds both size and text, so a changed number or scale asks for a new picture, while
  // an unchanged one can be found again.
  const TextureEntry& e = textures_->Text("\x1foverlay" + std::to_string(size) + text,
                                          [&] { return fonts_->RenderWhite(text, "", size, 0, 0, 0); });
  if (!e.texture) return;
  // Under the top row of counters and buttons every screen has, so it hides none of them.
  const int top = static_cast<int>(kDebugOverlayTop * screen_.PixelScale());
  // Leaves a margin of 6 pixels left and right and 4 above and below: text of 100x60 gets a back
  // of 112x68.
  const SDL_Rect back{0, top, e.width + 12, e.height + 8};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
  SDL_RenderFillRect(renderer_, &back);
  e.Modulate(255, 255, 160, 255);
  const SDL_Rect dst{6, top + 4, e.width, e.height};
  SDL_RenderCopy(renderer_, e.texture, nullptr, &dst);
}

// The caller owns the surface and frees it. Null means that no frame has been drawn yet or that
// the pixels could not be read.
SDL_Surface* RenderSystem::ReadPixels() {
  if (!drawn_ || !renderer_) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    Log::Warning(std::string("cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  // Draws a fresh frame and reads it before any present, since SDL does not keep the back buffer's
  // contents after one. If no renderer can be made, ReadPixels() returns null and the call ends
  // there.
  RenderFrame();
  SDL_Surface* surface = ReadPixels();
  if (!surface) return false;
  const bool ok = SavePicturePng(surface, file.c_str());
  if (!ok) Log::Warning("cannot write the screenshot " + file.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

void RenderSystem::OnPhase(World& world, FramePhase phase) {
  // Without a window there is nothing to present, so a headless run spends no time drawing in this
  // phase.
  if (phase != FramePhase::Render || !window_) return;
  RenderFrame();
  SDL_RenderPresent(renderer_);
  frameFence_.AfterPresent();
}

}  // namespace lh
