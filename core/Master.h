#pragma once
// The registry through which every controller finds every other, and the helpers almost every
// screen and character uses: template lookup by path, child lookup by name, delayed actions on game
// or real time, frame-by-frame sprite animation, compound growth and the click.

#include <functional>
#include <string>
#include <string_view>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace lh {

class Template;
class SpriteRenderer;

class Master : public Component {
 public:
  enum class Platform { Android = 0, iOS = 1 };

  // Registry slots, one per controller kind, held by the running world (GameRegistry); a slot whose
  // entity is destroyed reads as empty.
  static constexpr RegistrySlot<Master, &GameRegistry::instance> instance{};
  static constexpr RegistrySlot<AudioController, &GameRegistry::Audio> Audio{};
  static constexpr RegistrySlot<TouchController, &GameRegistry::Touch> Touch{};
  static constexpr RegistrySlot<EffectController, &GameRegistry::Effect> Effect{};
  static constexpr RegistrySlot<UnitDataController, &GameRegistry::UnitData> UnitData{};
  static constexpr RegistrySlot<EnemyDataController, &GameRegistry::EnemyData> EnemyData{};
  static constexpr RegistrySlot<SkillDataController, &GameRegistry::SkillData> SkillData{};
  static constexpr RegistrySlot<QuestDataController, &GameRegistry::QuestData> QuestData{};
  static constexpr RegistrySlot<StatsController, &GameRegistry::Stats> Stats{};
  static constexpr RegistrySlot<GameplayController, &GameRegistry::Gameplay> Gameplay{};
  static constexpr RegistrySlot<UIController, &GameRegistry::UI> UI{};
  static constexpr RegistrySlot<UIControllerGameplay, &GameRegistry::UIGameplay> UIGameplay{};
  static constexpr RegistrySlot<UIControllerMenu, &GameRegistry::UIMenu> UIMenu{};
  static constexpr RegistrySlot<BackgroundController, &GameRegistry::Background> Background{};
  static constexpr RegistrySlot<LaneController, &GameRegistry::Lane> Lane{};
  static constexpr RegistrySlot<LevelDataController, &GameRegistry::LevelData> LevelData{};
  static constexpr RegistrySlot<LevelController, &GameRegistry::Level> Level{};
  static constexpr RegistrySlot<TutorialController, &GameRegistry::Tutorial> Tutorial{};
  static constexpr RegistrySlot<Camera, &GameRegistry::DialogCamera> DialogCamera{};

  /// A battle is running: waves spawn, gold comes in, cards can be used.
  static constexpr RegistryValue<bool, &GameRegistry::isGameStart> isGameStart{};
  /// From the end of a battle until the next battle scene starts.
  static constexpr RegistryValue<bool, &GameRegistry::isLevelComplete> isLevelComplete{};
  /// Index of the menu panel the menu scene opens with (0 = home).
  static constexpr RegistryValue<int, &GameRegistry::defaultPanelMenu> defaultPanelMenu{};

  // Settings of the registry entity; the store links default to the build settings. The rating
  // dialog opens on every n-th completed level (RatingDialog::ShowIfDue).
  int timesLevelCompleteToShowRatingDialog = 5;
  Platform platform = Platform::Android;
  std::string linkGooglePlay;
  std::string linkAppStore;
  std::string linkGooglePlayDeveloperStore;
  std::string linkAppsStoreDeveloperStore;
  std::string linkInMarket;

  static void Describe(ClassInfo<Master>& c);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Template lookup: the template or null when the store has none at the path.
  static const Template* GetTemplateByPath(std::string_view path);
  static const Template* GetUnitTemplateByID(std::string_view unitId);
  static const Template* GetEnemyTemplateByID(std::string_view enemyId);
  static const Template* GetSkillTemplateByID(std::string_view skillId);

  /// First entity named `childName`, depth-first from `parent` itself, inactive ones included.
  static Entity* GetChildByName(Entity* parent, std::string_view childName);
  /// The component T of the entity GetChildByName finds, as a handle; empty when either is missing.
  template <class T>
  static Handle<T> GetChildComponent(Entity* parent, std::string_view childName) {
    Entity* child = parent ? GetChildByName(parent, childName) : nullptr;
    return child ? Handle<T>(child->GetComponent<T>()) : Handle<T>();
  }

  /// Runs `onComplete` once, `time` seconds later (real seconds when `isUnscaled`), on a routine of
  /// `owner`, or of the registry entity when the owner is gone; dropped when both are gone.
  static void WaitAndDo(float time, std::function<void()> onComplete, Entity* owner, bool isUnscaled);
  /// A routine that ends once `time` real seconds have passed since its first step.
  static Routine WaitForRealSeconds(float time);

  /// Plays frames `startIndex`..`endIndex` of the sprite folder `path` on `renderer`, `delay` game
  /// seconds per frame; stops every other routine of `owner` first.
  static void PlayAnimation(SpriteRenderer* renderer, const std::string& path, int startIndex, int endIndex,
                            float delay, bool isLoop, std::function<void()> onComplete, Entity* owner);

  /// `value` grown `times` times by `increasePercent` percent, rounded to one decimal, ties to even,
  /// all in 32-bit float.
  static float IncreaseValues(float value, int times, float increasePercent);

  static void PlaySoundButtonClick();

 private:
  static Entity* RegistryEntity();
};

}  // namespace lh
