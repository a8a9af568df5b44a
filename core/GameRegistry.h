#pragma once
// The registry's state for one running game: the controller slots every subsystem looks the others
// up in, and the flags of the battle's course. The world owns it (as one of its systems, taking no
// part in the frame), so a new game starts from empty slots and nothing outlives its world. Callers
// reach it through Master's names (Master::Audio, Master::isGameStart, ...).

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

namespace lh {

class World;
class Master;
class AudioController;
class TouchController;
class EffectController;
class UnitDataController;
class EnemyDataController;
class SkillDataController;
class QuestDataController;
class StatsController;
class GameplayController;
class UIController;
class UIControllerGameplay;
class UIControllerMenu;
class BackgroundController;
class LaneController;
class LevelDataController;
class LevelController;
class TutorialController;
class Camera;
class Entity;
class BattleHud;
class QfData;
class ResultManager;
class MyToast;
class PushNotificationManager;
class AppChecker;
class GamePromotion;
class LoadImageData;
class MailHandler;
class AchievementController;

/// A screen whose entities take touches: the camera they are seen through (TouchController).
class TouchView {
 public:
  virtual Camera* TouchCamera() const = 0;

 protected:
  ~TouchView() = default;
};

/// The touch views in the order the pointer looks through them.
enum class TouchViewKind { Battle = 0, BattleHud = 1, Menu = 2 };

/// What a video reward of the ad network reaches: the dialog that asked for it.
class VideoRewardReceiver {
 public:
  /// The player watched the video to the end.
  virtual void OnVideoReward() = 0;

 protected:
  ~VideoRewardReceiver() = default;
};

/// A component registered for what it implements, `I`; empty once the component is destroyed.
template <class I>
struct InterfaceSlot {
  Handle<Component> owner;
  I* target = nullptr;
  I* Get() const { return owner ? target : nullptr; }
};
using TouchViewSlot = InterfaceSlot<const TouchView>;

class GameRegistry : public WorldSystem {
 public:
  GameRegistry();
  ~GameRegistry() override;
  GameRegistry(const GameRegistry&) = delete;
  GameRegistry& operator=(const GameRegistry&) = delete;

  /// The registry of `world`, made on first use.
  static GameRegistry& Of(World& world);
  /// The registry of the running world, or null when no world runs.
  static GameRegistry* Current();

  // Slots: one per controller kind; a slot whose entity is destroyed reads as empty.
  Handle<Master> instance;
  Handle<AudioController> Audio;
  Handle<TouchController> Touch;
  Handle<EffectController> Effect;
  Handle<UnitDataController> UnitData;
  Handle<EnemyDataController> EnemyData;
  Handle<SkillDataController> SkillData;
  Handle<QuestDataController> QuestData;
  Handle<StatsController> Stats;
  Handle<GameplayController> Gameplay;
  Handle<UIController> UI;
  Handle<UIControllerGameplay> UIGameplay;
  Handle<UIControllerMenu> UIMenu;
  Handle<BackgroundController> Background;
  Handle<LaneController> Lane;
  Handle<LevelDataController> LevelData;
  Handle<LevelController> Level;
  Handle<TutorialController> Tutorial;
  Handle<QfData> Ads;
  Handle<ResultManager> ResultManagerSlot;
  Handle<MyToast> MyToastSlot;
  Handle<PushNotificationManager> PushNotificationManagerSlot;
  Handle<AppChecker> AppCheckerSlot;
  Handle<GamePromotion> GamePromotionSlot;
  Handle<LoadImageData> LoadImageDataSlot;
  Handle<MailHandler> MailHandlerSlot;
  Handle<AchievementController> AchievementControllerSlot;
  /// The camera of the dialog root, which the screen shake can move.
  Handle<Camera> DialogCamera;
  Handle<Entity> DialogBlockTouch;
  Handle<Entity> DialogBlackPanel;
  Handle<Entity> DialogRoot;

  /// The battle's way to its HUD and screens, wired in by the game; null in a bare world.
  const BattleHud* battleHud = nullptr;
  /// The screens that take touches, by TouchViewKind.
  std::array<TouchViewSlot, 3> touchViews{};

  bool isGameStart = false;
  bool isLevelComplete = false;
  int defaultPanelMenu = 0;

  /// The energy dialog and the free-reward dialog while open (FillEnergyDialog::mee,
  /// FreeRewardDialog::mee): the video rewards they asked for reach them.
  InterfaceSlot<VideoRewardReceiver> FillEnergy;
  InterfaceSlot<VideoRewardReceiver> FreeReward;
  /// Gems and stars the free reward's video pays, as the free-reward dialog drew them.
  int GemValReward = 0;
  int StarValReward = 0;
  /// Stars chosen in the rating popup, 1 to 5; 0 until the first choice.
  int RateCountt = 0;

  /// The state a subsystem above keeps in the registry, of a type the registry does not know:
  /// made (value-initialised) on first use.
  template <class T>
  T& Part() {
    const size_t index = PartIndex<T>();
    if (index >= parts_.size()) parts_.resize(index + 1);
    std::shared_ptr<void>& part = parts_[index];
    if (!part) part = std::make_shared<T>();
    return *static_cast<T*>(part.get());
  }

 private:
  // Each part type gets a slot number the first time it is asked for, the same in every registry,
  // so a part is found by index: parts are read many times a frame (the dialogs shown, the mode).
  static size_t NextPartIndex() {
    static std::atomic<size_t> next{0};
    return next++;
  }
  template <class T>
  static size_t PartIndex() {
    static const size_t index = NextPartIndex();
    return index;
  }

  std::vector<std::shared_ptr<void>> parts_;
  // The registry of the one running world, found without a look-up among the world's systems:
  // Master's names are read many times per character and frame. It points at the world's own
  // registry and goes with it.
  static inline GameRegistry* live_ = nullptr;
};

/// A name for one field of a registry part (GameRegistry::Part), read like the value and written by
/// assignment; with no world running it reads as the part's default and drops writes.
template <class Part, class V, V Part::*Field>
class RegistryPartValue {
 public:
  const V& Value() const {
    if (GameRegistry* r = GameRegistry::Current()) return r->Part<Part>().*Field;
    static const Part defaults{};
    return defaults.*Field;
  }
  operator const V&() const { return Value(); }
  const V& operator->() const { return Value(); }
  auto get() const { return Value().get(); }
  const RegistryPartValue& operator=(V v) const {
    if (GameRegistry* r = GameRegistry::Current()) r->Part<Part>().*Field = std::move(v);
    return *this;
  }
  void reset() const { *this = V{}; }
  void clear() const { *this = V{}; }
  bool empty() const { return Value().empty(); }
  friend std::ostream& operator<<(std::ostream& out, const RegistryPartValue& v) { return out << v.Value(); }
  template <class U>
  friend bool operator==(const RegistryPartValue& a, const U& b) {
    return a.Value() == b;
  }
  template <class U>
  friend auto operator+(const RegistryPartValue& a, const U& b) {
    return a.Value() + b;
  }
  template <class U>
  friend auto operator+(const U& a, const RegistryPartValue& b) {
    return a + b.Value();
  }
};

/// A name for a registry slot that holds a `T` registered for its interface `I`: callers above see
/// the `T`, the layers below only the interface.
template <class T, class I, InterfaceSlot<I> GameRegistry::*Slot>
class RegistryInterfaceSlot {
 public:
  T* Get() const {
    const InterfaceSlot<I>* slot = Ref();
    return slot && slot->Get() ? static_cast<T*>(slot->owner.Get()) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const RegistryInterfaceSlot& operator=(T* target) const {
    if (InterfaceSlot<I>* slot = Ref()) *slot = target ? InterfaceSlot<I>{target, target} : InterfaceSlot<I>{};
    return *this;
  }

 private:
  static InterfaceSlot<I>* Ref() {
    GameRegistry* r = GameRegistry::Current();
    return r ? &(r->*Slot) : nullptr;
  }
};

/// A name for one slot of the running game's registry that reads and writes like the handle it
/// stands for. It holds nothing itself; with no world running it reads empty and drops writes.
template <class T, Handle<T> GameRegistry::*Slot>
class RegistrySlot {
 public:
  T* Get() const { return Ref() ? Ref()->Get() : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator Handle<T>() const { return Ref() ? *Ref() : Handle<T>(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(const Handle<T>& h) const { return Get() == h.Get(); }
  const RegistrySlot& operator=(Handle<T> h) const {
    if (Handle<T>* slot = Ref()) *slot = std::move(h);
    return *this;
  }
  void Reset() const { *this = Handle<T>(); }

 private:
  static Handle<T>* Ref() {
    GameRegistry* r = GameRegistry::Current();
    return r ? &(r->*Slot) : nullptr;
  }
};

/// A name for one plain value of the running game's registry (a flag, a number), read and written
/// like the value; with no world running it reads as the value type's zero and drops writes.
template <class V, V GameRegistry::*Field>
class RegistryValue {
 public:
  operator V() const {
    GameRegistry* r = GameRegistry::Current();
    return r ? r->*Field : V{};
  }
  const RegistryValue& operator=(V v) const {
    if (GameRegistry* r = GameRegistry::Current()) r->*Field = v;
    return *this;
  }
};

}  // namespace lh
