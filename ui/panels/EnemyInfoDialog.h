#pragma once
// The information dialog of an enemy kind: its big card, its name, its ability, and four bars
// comparing its health, damage, walking speed and attack speed with the largest value of the table
// (the strongest kind fills a bar). The library opens it with the kind's id; the battle HUD opens
// it with the id and "Gameplay" when a kind enters a battle for the first time, and then the battle
// stands still until the dialog has closed.
//
// Once it has slid in, the card slides aside to "SecondPosEnemyCard" and the text and bars slide to
// "SecondPosEnemyInfo" while fading in, all on real time, so it plays while the battle is paused.
//
// Template (resources/Templates/UI/Dialogs/EnemyInfoDialog.xml): a Panel above depth 48 and this
// component; "EnemyCard" holding the picture "Card"; "EnemyInfo" (a Panel, alpha 0) holding the
// labels "EnemyNameLabel" and "AbilityLabel" and the sliders "ValueHealth", "ValueDamage",
// "ValueMoveSpeed", "ValueAttackSpeed"; the markers "SecondPosEnemyCard" and "SecondPosEnemyInfo";
// a close button.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/EnemyDataController.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Entity;
class Label;
class PictureWidget;
class Slider;

class EnemyInfoDialog : public DialogController {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Dialogs/EnemyInfoDialog";
  /// Seconds the card and the text take to slide aside, and the text to fade in.
  static constexpr float kSlideTime = 0.4f;

  std::string enemyID;
  /// The kind's level-1 record; none for an id the table lacks.
  std::optional<EnemyDataController::EnemyData> enemyData;
  Handle<Entity> enemyCard;
  Handle<Entity> enemyInfo;
  Handle<PictureWidget> card;
  Handle<Label> enemyName;
  Handle<Label> ability;
  Handle<Slider> healthValueSlider;
  Handle<Slider> damageValueSlider;
  Handle<Slider> moveSpeedValueSlider;
  Handle<Slider> attackSpeedValueSlider;
  /// Where the card and the text block slide to.
  std::array<Handle<Entity>, 2> pos;
  /// Opened from a battle, which it stops while it is shown.
  bool isOpenInGameplay = false;

  static void Describe(ClassInfo<EnemyInfoDialog>& c);
  void AssignObjects() override;
  /// `agruments`: the kind's id, and "Gameplay" (any second entry) when a battle opens it. The
  /// given close action is not used.
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
  /// Slides the card and the text block aside and fades the text in.
  void OnShowComplete() override;
  /// Keeps the text block's panel just above the dialog's own, whatever depth the stack gives it.
  void OnTick() override;
  /// Sets the bar of `statsType` to the kind's value over the table's largest, 0..1.
  void SetStatsSlider(EnemyDataController::StatsType statsType);
};

}  // namespace lh
