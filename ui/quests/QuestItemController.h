#pragma once
// One row of the quest panel: the quest's icon, name, a progress bar with "progress/requirement",
// and the stars and gems its current step pays. A complete row (progress at or past the
// requirement) is highlighted and answers a tap by paying the reward, raising the quest's step,
// announcing the reward and rebuilding the panel; an incomplete one is grey and cannot be tapped.
//
// The tap arrives as "OnTouchIn": from the touch input on the row, and from the button of its
// background, which the menu's UI events reach; a claimed row pays nothing more, so a tap that
// comes both ways pays once.
//
// Template (resources/Templates/UI/QuestItem.xml): this component and a BoxCollider on the row;
// "BG" (a picture with a BoxCollider and a Button sending "OnTouchIn" to the row), "Icon", "QuestName", "ProgressBar" (a Slider),
// "ProgressValue", "StarValueLabel", "GemValueLabel".

#include "data/QuestDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Label;
class PictureWidget;
class Slider;

class QuestItemController : public Component {
 public:
  static constexpr const char* kIconPrefix = "Textures/Quests/quest_icon_";
  /// Row background of a quest whose reward waits (RGB 60/115/158), and of one still in progress.
  static constexpr Color kCompleteColor{0.2352941f, 0.4509804f, 0.6196078f, 1};
  static constexpr Color kNotCompleteColor{0.2352941f, 0.2352941f, 0.2352941f, 1};
  /// Seconds the reward dialog takes to open.
  static constexpr float kRewardDialogDuration = 0.5f;

  /// The row's quest, as loaded when the row was filled.
  QuestDataController::QuestData questData;
  Handle<PictureWidget> bgTexture;
  Handle<PictureWidget> iconTexture;
  Handle<Label> questNameLabel;
  Handle<Slider> progressSlider;
  Handle<Label> progressValueLabel;
  Handle<Label> starValueLabel;
  Handle<Label> gemValueLabel;
  /// Progress at or past the requirement.
  bool isComplete = false;

  static void Describe(ClassInfo<QuestItemController>& c);
  void Awake() override;

  /// Fills the row from `quest`.
  void SetAttribute(const QuestDataController::QuestData& quest);
  /// Highlights a complete row and lets it be tapped; greys an incomplete one and shuts its touch.
  void SetButton();
  /// A tap on a complete row claims its reward.
  void OnTouchIn();
};

}  // namespace lh
