/*
 * Boots, steps and shuts down one game around its World. The constructor claims the data folder,
 * builds the World and adds its systems while the templates are checked on a second thread, and
 * throws if that check finds a problem. Afterwards Start puts a scene in place, Step advances it
 * by one frame, and Run and RunFor repeat Step. Report combines the World's figures with the
 * sections added by callers, and Quit notifies the World once, at the latest from the destructor.
 */
#include "app/Game.h"

#include <cmath>
#include <future>
#include <optional>

#include "app/GameComponents.h"
#include "core/GameRegistry.h"
#include "core/LanguageChoice.h"
#include "core/PlayerOptions.h"
#include "ui/UiBattleHud.h"
#include "engine/core/DataError.h"
#include "engine/core/ProcessClock.h"
#include "engine/core/SceneManager.h"
#include "progress/ProgressReport.h"
#include "progress/StatsReport.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/DefaultDataFolder.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace lh {

Game::Game(GameOptions options) : options_(std::move(options)) {
  const std::filesystem::path dataFolder = options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
  lock_ = std::make_unique<DataFolderLock>(dataFolder);
  RegisterGameComponents(registry_);
  WorldOptions worldOptions;
  worldOptions.resources = options_.resources;
  worldOptions.seed = options_.seed;
  worldOptions.headless = options_.headless;
  world_ = std::make_unique<World>(registry_, worldOptions);
  // The registry before any system, so that no system is added while the frame walks them.
  GameRegistry::Of(*world_).battleHud = &UiBattleHud::Get();
  // Every template and scene is read and checked on a thread of its own while the systems are put
  // together (none of them looks at a template); the game goes on only once the check has passed,
  // with the templates kept as read.
  std::future<std::vector<DataError>> templateCheck =
      std::async(std::launch::async, [world = world_.get()] { return world->Templates().CheckAll(); });
  AddReportSection("stats", StatsReport);
  AddReportSection("progress", [this] { return ProgressReport(*world_); });
  world_->AddSystem<SpriteStore>(world_->GetResources());
  world_->AddSystem<PreferencesSystem>(dataFolder);
  // AddSystem hands back the new system, so the language is applied here, before the systems below
  // are made.
  world_->AddSystem<LanguageChoice>(options_.language).Apply(*world_);
  world_->AddSystem<PhysicsWorld>();
  world_->AddSystem<TweenSystem>(world_->GetTime());
  world_->AddSystem<AnimatorSystem>(world_->GetResources());
  world_->AddSystem<InputSystem>(*world_, !options_.headless);
  world_->AddSystem<AudioSystem>(world_->GetResources(), options_.audio);
  world_->AddSystem<RenderSystem>(*world_);
  world_->AddSystem<UiEventSystem>(*world_);
  // Waits for the checking thread and rethrows what it threw. If a system above throws first, the
  // future's destructor still waits for the thread, so the World is not destroyed while it is
  // being read.
  const auto problems = templateCheck.get();
  if (!problems.empty()) throw problems.front();
  if (!world_->GetTexts().Problems().empty()) throw world_->GetTexts().Problems().front();
  PlayerOptions::ApplyTextScale(*world_);
}

Game::~Game() {
  Quit();
  // Quit needs a living World, so it runs first. The World then goes before the other members, and
  // the folder lock is released after it.
  world_.reset();
}

bool Game::Start(const std::string& name) {
  auto& scenes = world_->Scenes();
  const bool ok = name.empty() ? scenes.LoadScene(0) : scenes.LoadScene(name);
  // LoadScene leaves the load pending; applying it here means the scene is in place when Start
  // returns.
  if (ok) scenes.ApplyPendingLoad();
  return ok;
}

void Game::Step(double seconds) {
  // The batch has to outlive World::Step: it ends with this scope, after the step, and so covers
  // the saves of the whole frame.
  std::optional<Preferences::SaveBatch> frameSaves;
  if (auto* prefs = world_->GetSystem<PreferencesSystem>()) frameSaves.emplace(prefs->Prefs());
  world_->Step(seconds);
}

void Game::Run(int frames, double seconds) {
  for (int i = 0; i < frames && !world_->QuitRequested(); ++i) Step(seconds);
}

void Game::RunFor(double realSeconds, double frameSeconds) {
  // The quotient can land just above a whole number through rounding, and ceil would then add a
  // frame. Taking off 1e-9 keeps 0.1 s at 1/60 at 6 frames, while 0.11 s, about 6.6 frames, still
  // becomes 7.
  const int frames = static_cast<int>(std::ceil(realSeconds / frameSeconds - 1e-9));
  Run(frames, frameSeconds);
}

void Game::Quit() {
  if (quit_ || !world_) return;
  // Set before the hooks run, so a Quit called from one of them, or later by the destructor, does
  // nothing.
  quit_ = true;
  world_->NotifyAppQuit();
}

void Game::AddReportSection(std::string name, std::function<nlohmann::json()> fill) {
  sections_.emplace_back(std::move(name), std::move(fill));
}

nlohmann::json Game::Report() const {
  const Time& time = world_->GetTime();
  nlohmann::json report = {
      {"scene", world_->Scenes().CurrentScene()},
      {"frames", time.FrameCount()},
      {"gameTime", time.GameTime()},
      {"realTime", time.RealTimeSinceStartup()},
      {"wallSeconds", ProcessWallSeconds()},
      {"entities", world_->EntityCount()},
  };
  // Sections are filled in the order they were added; one that repeats an earlier name, even
  // "scene", replaces that value.
  for (const auto& [name, fill] : sections_) report[name] = fill();
  return report;
}

}  // namespace lh
