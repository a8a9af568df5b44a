#pragma once
// The home panel of the menu: the level map (a clipped panel dragged sideways, whose slots under
// "LevelButtons" are named by their level numbers and get a level button each), the free reward
// button with its moving caption, the sound and music switches and the quest alert icon.
//
// From the twelfth level reached on, opening the panel glides the map to the next level's slot;
// each frame the map is kept between its two ends.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Panel;
class SpringMover;

class HomePanelController : public Component {
 public:
  static constexpr const char* kLevelButtonTemplate = "UI/LevelButton";
  /// Highest level reached from which the map glides to the next level.
  static constexpr int kLevelToGlide = 12;
  /// Strength of that glide, per second.
  static constexpr float kGlideStrength = 100.0f;
  /// Local x of the map's far end, virtual pixels, and the clip offset it gets there.
  static constexpr float kMapEndX = -2320.0f;
  static constexpr float kMapEndClipX = 2323.0f;
  /// Seconds between two free reward checks.
  static constexpr float kFreeRewardCheckTime = 2.0f;
  /// Stars from which the unit upgrade tutorial is offered.
  static constexpr int kStarsForUpgradeTutorial = 150;

  Handle<Entity> levelButtons;
  Handle<Entity> levelSelectPanel;
  Handle<Entity> freeReward;
  Handle<Entity> freeRewardTitle;
  Handle<Entity> soundTexture;
  Handle<Entity> musicTexture;
  Handle<Entity> alertQuestCompleteIcon;

  static void Describe(ClassInfo<HomePanelController>& c);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The panel was opened: crosses, level map, quest alert, then the tutorials of the menu.
  void OnOpen();
  void SetLevelButton();
  void CheckAlertQuestComplete();
  void CheckFreeReward();
  /// Shows each "X" cross while its channel is off.
  void SetSettings();
  void FreeRewardButton_OnClick();
  /// "Sound" switches the sound, "Music" the background music.
  void ToggleAudioSettingButton_OnClick(Entity* button);

 private:
  void ClampMap();
};

}  // namespace lh
