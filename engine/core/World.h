#pragma once
// The world: every entity of the running game, the frame loop and the services the engine offers to
// components (time, scheduler, random source, resources, templates, scenes, layers, settings, and the
// engine modules registered as systems). One world exists at a time; `World::Current()` reaches it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Layers.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Settings.h"
#include "engine/core/TemplateCache.h"
#include "engine/core/Texts.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace lh {

class SceneManager;

struct WorldOptions {
  std::filesystem::path resources = "resources";
  std::uint64_t seed = 1;
  /// No window, no audio device, virtual clock.
  bool headless = true;
};

class World {
 public:
  /// Reads the layer names and the build settings (DataError when malformed).
  World(const ComponentRegistry& registry, WorldOptions options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  const WorldOptions& Options() const { return options_; }
  const ComponentRegistry& Registry() const { return registry_; }
  Time& GetTime() { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  Random& GetRandom() { return random_; }
  const Resources& GetResources() const { return resources_; }
  TemplateCache& Templates() { return templates_; }
  SceneManager& Scenes() { return *scenes_; }
  const Layers& GetLayers() const { return layers_; }
  const Settings& GetSettings() const { return settings_; }
  /// For the program's flags that stand in for a build setting, before the first scene loads.
  Settings& GetSettings() { return settings_; }
  /// The player's texts in every shipped language (Strings/), and the one in use.
  const Texts& GetTexts() const { return texts_; }
  Texts& GetTexts() { return texts_; }
  /// Results of worker threads, run on the game's thread once per frame after input.
  const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread_; }

  // Systems: engine modules that take part in the frame.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    const std::size_t slot = SystemSlot<T>();
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  /// The system of exactly the kind T, or null. Asked for many times a frame: a look in a short array.
  template <class T>
  T* GetSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // Entities.
  Entity& CreateEntity(std::string name, Entity* parent = nullptr);
  /// Builds the template under `parent` (its local transform kept), runs Awake and OnEnable.
  /// Returns the root of the new tree; for a scene, the first root.
  Entity* Instantiate(const Template& t, Entity* parent = nullptr);
  /// The template at `path` under the template folder, or null (logged) when there is none.
  Entity* Instantiate(std::string_view templatePath, Entity* parent = nullptr);
  /// Destroyed at the end of the frame; handles and queries see it gone at once.
  void Destroy(Entity& entity);
  void Destroy(Component& component);
  /// Destroyed now, with OnDisable and OnDestroy. Never on the entity whose callback is running.
  void DestroyNow(Entity& entity);
  const std::vector<std::unique_ptr<Entity>>& Roots() const { return roots_; }
  /// The first active entity named `name`, depth-first through the roots.
  Entity* Find(std::string_view name) const;
  /// Every active entity tagged `tag`.
  std::vector<Entity*> FindWithTag(std::string_view tag) const;
  /// Live components of type T on active entities, in creation order.
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    for (Component* c : components_.items) {
      if (c && c->IsAlive() && c->GetEntity().ActiveInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
  }
  size_t EntityCount() const { return entities_.size(); }

  // The frame.
  /// Runs one frame that lasted `unscaledSeconds`.
  void Step(double unscaledSeconds);
  void NotifyAppPause(bool paused);
  void NotifyAppQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Called by Entity and Component.
  void OnComponentAttached(Component& component);
  void OnEntityActivated(Entity& entity);
  void OnEntityDeactivated(Entity& entity);
  void OnComponentEnabledChanged(Component& component);
  void Forget(Entity& entity);
  void Forget(Component& component);
  std::unique_ptr<Entity> Detach(Entity& entity);
  void AdoptRoot(std::unique_ptr<Entity> entity);

 private:
  friend class TemplateBuilder;
  friend class SceneManager;

  /// Each kind of system gets a number of its own the first time it is added or asked for.
  static std::size_t NewSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
  }

  void ActivateComponent(Component& c);
  void RunStarts();
  void RunUpdates(bool late);
  void SweepDestroyed();
  void DestroyTree(Entity& entity);
  void MarkDestroyed(Entity& entity);
  void BeginBuild() { ++building_; }
  void EndBuild();
  void Compact();

  static World* current_;

  const ComponentRegistry& registry_;
  WorldOptions options_;
  Time time_;
  Scheduler scheduler_;
  Random random_;
  Resources resources_;
  Layers layers_;
  Settings settings_;
  Texts texts_;
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  TemplateCache templates_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemsBySlot_;  // by the slot of their kind, null where none

  std::vector<std::unique_ptr<Entity>> roots_;
  std::unordered_set<const Entity*> entities_;
  // An ordered list of components that leaves a null where one is removed and closes the gaps
  // now and then; each component keeps its place in the list in the member `slot`.
  struct SlotList {
    explicit SlotList(int Component::*member) : slot(member) {}
    void Add(Component& c);
    void Remove(Component& c);
    /// Closes the gaps when at least `minimum` of them and a quarter of the list are gaps.
    void Compact(size_t minimum);
    std::vector<Component*> items;
    size_t removed = 0;
    int Component::*slot;
  };

  SlotList components_{&Component::worldIndex_};   // every component, in creation order
  SlotList updaters_{&Component::updateSlot_};      // those with an Update
  SlotList lateUpdaters_{&Component::lateSlot_};    // those with a LateUpdate
  SlotList startQueue_{&Component::startSlot_};     // those whose Start has not run yet
  std::vector<Component*> awakeQueue_;  // attached while a template is being built
  std::vector<Entity*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int building_ = 0;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

}  // namespace lh
