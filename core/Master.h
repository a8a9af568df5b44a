#pragma once
// The registry through which every controller finds every other, and the helpers almost every
// screen and character uses: template lookup by path, child lookup by name, delayed actions on game
// or real time, frame-by-frame sprite animation, compound growth, the rating cadence and the click.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace lh {

class Template;
class SpriteRenderer;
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

class Master : public Component {
 public:
  enum class Platform { Android = 0, iOS = 1 };

  // Registry slots: one per controller kind; a slot whose entity is destroyed reads as empty.
  static Handle<Master> instance;
  static Handle<AudioController> Audio;
  static Handle<TouchController> Touch;
  static Handle<EffectController> Effect;
  static Handle<UnitDataController> UnitData;
  static Handle<EnemyDataController> EnemyData;
  static Handle<SkillDataController> SkillData;
  static Handle<QuestDataController> QuestData;
  static Handle<StatsController> Stats;
  static Handle<GameplayController> Gameplay;
  static Handle<UIController> UI;
  static Handle<UIControllerGameplay> UIGameplay;
  static Handle<UIControllerMenu> UIMenu;
  static Handle<BackgroundController> Background;
  static Handle<LaneController> Lane;
  static Handle<LevelDataController> LevelData;
  static Handle<LevelController> Level;
  static Handle<TutorialController> Tutorial;

  /// A battle is running: waves spawn, gold comes in, cards can be used.
  static bool isGameStart;
  /// From the end of a battle until the next battle scene starts.
  static bool isLevelComplete;
  /// Index of the menu panel the menu scene opens with (0 = home).
  static int defaultPanelMenu;

  // Settings of the registry entity; the store links default to the build settings.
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

  /// Empties every slot and flag: a new game in the same process (tests) starts from nothing.
  static void ResetRegistry();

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

  /// Opens the rating dialog on every n-th completed level, else runs `actionAfterClose` at once.
  void CheckShowRatingDialog(std::function<void()> actionAfterClose);

  static void PlaySoundButtonClick();

 private:
  static Entity* RegistryEntity();
};

}  // namespace lh
