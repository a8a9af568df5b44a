// A rendered frame of N moving sprites: with the software renderer into an offscreen picture (as
// headless screenshots are drawn), and into a window that is shown each frame (as the game runs),
// drawn by the software renderer and by the opengl one.
// The sprites move and bounce like those of SDL's own sprite test, so the two can be compared
// (bench/compare-testsprite.sh).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace lh {
namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSize = 32;  // pixels, the size of SDL's test icon

/// A resource folder with one sprite: SDL's test icon when installed (its top-left colour made
/// transparent, as the sprite test does), else a drawn 32 × 32 picture.
class SpriteFolder {
 public:
  SpriteFolder() {
    root_ = fs::temp_directory_path() / ("lanehold-sprite-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Scenes");
    fs::create_directories(root_ / "Textures");
    std::ofstream(root_ / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>\n";
    std::ofstream(root_ / "Scenes/Empty.xml") << "<Scene/>\n";
    SDL_Surface* icon = SDL_LoadBMP("/usr/libexec/installed-tests/SDL2/icon.bmp");
    SDL_Surface* picture = nullptr;
    if (icon) {
      picture = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(icon);
      auto* pixels = static_cast<Uint32*>(picture->pixels);
      const Uint32 key = pixels[0];
      for (int i = 0; i < picture->w * picture->h; ++i) {
        if (pixels[i] == key) pixels[i] = 0;
      }
    } else {
      picture = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 120, 40, 255));
    }
    IMG_SavePNG(picture, (root_ / "Textures/icon.png").c_str());
    SDL_FreeSurface(picture);
  }
  ~SpriteFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Path() const { return root_; }

 private:
  fs::path root_;
};

enum class Target { Offscreen, SoftwareWindow, OpenGlWindow };

const char* RendererOf(Target target) { return target == Target::OpenGlWindow ? "opengl" : "software"; }

/// N sprites under a root scaled 1/360 (local units are pixels at 1280 × 720), each with a velocity.
class SpriteScene {
 public:
  SpriteScene(int count, Target target) {
    RegisterEngineComponents(registry_);
    WorldOptions options;
    options.resources = folder_.Path();
    world_ = std::make_unique<World>(registry_, options);
    world_->AddSystem<SpriteStore>(world_->GetResources());
    render_ = &world_->AddSystem<RenderSystem>(*world_);
    if (target != Target::Offscreen) {
      WindowOptions window;
      window.width = kWidth;
      window.height = kHeight;
      window.fullscreen = false;
      window.software = target == Target::SoftwareWindow;
      window.vsync = false;
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, RendererOf(target));
      ok_ = render_->OpenWindow(window) && render_->RendererName() == RendererOf(target);
    } else {
      render_->SetOffscreenSize(kWidth, kHeight);
    }
    Entity& root = world_->CreateEntity("Gameplay Root");
    root.SetLocalScale({1.0f / 360, 1.0f / 360});
    world_->CreateEntity("Camera", &root).AddComponent<Camera>();
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(-kWidth / 2.0f, kWidth / 2.0f - kSpriteSize);
    std::uniform_real_distribution<float> y(-kHeight / 2.0f, kHeight / 2.0f - kSpriteSize);
    std::uniform_int_distribution<int> speed(-1, 1);
    const Sprite* icon = world_->GetSystem<SpriteStore>()->Find("Textures/icon");
    for (int i = 0; i < count; ++i) {
      Entity& e = world_->CreateEntity("Sprite", &root);
      e.SetLocalPosition({x(random), y(random)});
      e.AddComponent<SpriteRenderer>().SetSprite(icon);
      Vec2 v{float(speed(random)), float(speed(random))};
      if (v.x == 0 && v.y == 0) v.x = 1;
      sprites_.push_back({&e, v});
    }
  }
  bool Ok() const { return ok_; }

  /// One frame: move and bounce every sprite, run the world (a windowed world draws and shows it),
  /// and draw offscreen when there is no window.
  void Frame() {
    const float maxX = kWidth / 2.0f - kSpriteSize / 2.0f, maxY = kHeight / 2.0f - kSpriteSize / 2.0f;
    for (size_t i = 0; i < sprites_.size(); ++i) {
      // As the engine's own passes over entities do: ask for the entities a few places ahead.
      if (i + kPrefetchAhead < sprites_.size()) {
        const char* ahead = reinterpret_cast<const char*>(sprites_[i + kPrefetchAhead].entity);
        PrefetchTwoLines(ahead);
        Prefetch(ahead + 128);
      }
      Moving& s = sprites_[i];
      Vec2 p = s.entity->LocalPosition() + s.velocity;
      if (p.x < -maxX || p.x > maxX) s.velocity.x = -s.velocity.x, p.x += 2 * s.velocity.x;
      if (p.y < -maxY || p.y > maxY) s.velocity.y = -s.velocity.y, p.y += 2 * s.velocity.y;
      s.entity->SetLocalPosition(p);
    }
    world_->Step(1.0 / 60);
    if (!render_->HasWindow()) render_->RenderFrame();
  }
  const DrawStats& Stats() const { return render_->LastStats(); }

 private:
  struct Moving {
    Entity* entity;
    Vec2 velocity;
  };
  SpriteFolder folder_;
  ComponentRegistry registry_;
  std::unique_ptr<World> world_;
  RenderSystem* render_ = nullptr;
  std::vector<Moving> sprites_;
  bool ok_ = true;
};

void Run(benchmark::State& state, Target target) {
  // No display needed, and the opengl renderer works on it; an explicit choice wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SpriteScene scene(static_cast<int>(state.range(0)), target);
  if (!scene.Ok()) {
    state.SkipWithError((std::string("no window with the ") + RendererOf(target) + " renderer could be opened").c_str());
    return;
  }
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["quads"] = scene.Stats().quads;
  state.counters["calls"] = scene.Stats().drawCalls;
}

void BM_SpriteFrameOffscreen(benchmark::State& state) { Run(state, Target::Offscreen); }
void BM_SpriteFrameWindow(benchmark::State& state) { Run(state, Target::SoftwareWindow); }
void BM_SpriteFrameWindowOpenGl(benchmark::State& state) { Run(state, Target::OpenGlWindow); }

BENCHMARK(BM_SpriteFrameOffscreen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteFrameWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteFrameWindowOpenGl)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lh
