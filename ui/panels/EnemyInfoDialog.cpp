/*
 * Fills and animates a dialog about one enemy kind. AssignObjects binds the named parts, OnOpen
 * stores the record for the given id and sets texts and bars from it, and OnShowComplete reveals
 * the text block and starts the slide. OnOpen uses the bound parts without checking them, so
 * AssignObjects must have run first. The bars read enemyData, so the record has to be stored
 * before SetStatsSlider is called.
 */
#include "ui/panels/EnemyInfoDialog.h"

#include "core/Master.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "ui/panels/PanelParts.h"

namespace lh {

namespace {

using PanelParts::Require;
using PanelParts::RequireIn;
using StatsType = EnemyDataController::StatsType;

// Picks the record's field for a stat, so that one SetStatsSlider can serve all four bars.
float StatOf(const EnemyDataController::EnemyData& enemy, StatsType type) {
  switch (type) {
    case StatsType::Health: return enemy.Health;
    case StatsType::Damage: return enemy.Damage;
    case StatsType::MoveSpeed: return enemy.MoveSpeed;
    case StatsType::AttackSpeed: return enemy.AttackSpeed;
    case StatsType::Range: return enemy.Range;
  }
  // Reached only by a value outside the enumerators handled above.
  return 0;
}

}  // namespace

void EnemyInfoDialog::Describe(ClassInfo<EnemyInfoDialog>& c) { c.Inherit<DialogController>(); }

void EnemyInfoDialog::AssignObjects() {
  Entity& self = GetEntity();
  enemyCard = &Require(self, "EnemyCard", kTemplateFile);
  enemyInfo = &Require(self, "EnemyInfo", kTemplateFile);
  card = &RequireIn<PictureWidget>(self, "Card", kTemplateFile);
  enemyName = &RequireIn<Label>(self, "EnemyNameLabel", kTemplateFile);
  ability = &RequireIn<Label>(self, "AbilityLabel", kTemplateFile);
  healthValueSlider = &RequireIn<Slider>(self, "ValueHealth", kTemplateFile);
  damageValueSlider = &RequireIn<Slider>(self, "ValueDamage", kTemplateFile);
  moveSpeedValueSlider = &RequireIn<Slider>(self, "ValueMoveSpeed", kTemplateFile);
  attackSpeedValueSlider = &RequireIn<Slider>(self, "ValueAttackSpeed", kTemplateFile);
  // Index 0 is the card's target and index 1 the text block's; OnShowComplete relies on this
  // order.
  pos[0] = &Require(self, "SecondPosEnemyCard", kTemplateFile);
  pos[1] = &Require(self, "SecondPosEnemyInfo", kTemplateFile);
}

void EnemyInfoDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()>) {
  enemyID = agruments.empty() ? std::string() : agruments.front();
  if (agruments.size() >= 2) isOpenInGameplay = true;
  if (isOpenInGameplay) {
    World& world = GetWorld();
    world.GetTime().SetTimeScale(0);
    // The close action parameter is left unnamed in this override, so this assigns the inherited
    // member.
    onCloseComplete = [&world] { world.GetTime().SetTimeScale(1); };
  }
  enemyCard->SetActive(true);
  // The text block stays off while the dialog slides in; OnShowComplete switches it on.
  enemyInfo->SetActive(false);

  const EnemyDataController* enemies = Master::EnemyData.Get();
  // No table and an unknown id both end as a null record, which leaves the texts empty and the
  // bars at 0.
  const EnemyDataController::EnemyData* record = enemies ? enemies->GetEnemyDataByID(enemyID) : nullptr;
  if (record) {
    // The record is copied, so later reads of enemyData do not go through the table's pointer.
    enemyData = *record;
  } else {
    enemyData.reset();
  }
  // The path is built from the requested id and not from the record, so the picture is set even
  // when the table lacks the kind. Id "03" gives "Textures/Characters/Enemies/Enemy_03/Card".
  card->SetSprite("Textures/Characters/Enemies/Enemy_" + enemyID + "/Card");
  enemyName->SetText(enemyData ? TrOr("enemy." + enemyData->EnemyID + ".name", enemyData->EnemyName) : std::string());
  ability->SetText(enemyData ? TrOr("enemy." + enemyData->EnemyID + ".ability", enemyData->Ability) : std::string());
  SetStatsSlider(StatsType::Health);
  SetStatsSlider(StatsType::Damage);
  SetStatsSlider(StatsType::MoveSpeed);
  SetStatsSlider(StatsType::AttackSpeed);
}

void EnemyInfoDialog::SetStatsSlider(StatsType statsType) {
  Slider* slider = nullptr;
  switch (statsType) {
    case StatsType::Health: slider = healthValueSlider.Get(); break;
    case StatsType::Damage: slider = damageValueSlider.Get(); break;
    case StatsType::MoveSpeed: slider = moveSpeedValueSlider.Get(); break;
    case StatsType::AttackSpeed: slider = attackSpeedValueSlider.Get(); break;
    case StatsType::Range: break;  // not compared
  }
  if (!slider) return;
  const EnemyDataController* enemies = Master::EnemyData.Get();
  // The table is asked for its largest value only when it has entries. With a largest health of
  // 600, a kind with 150 fills 0.25 of the bar.
  const float biggest = enemies && !enemies->listEnemyData.empty() ? enemies->GetBiggestValueStats(statsType) : 0;
  // A stat no kind has (the largest is 0) shows an empty bar.
  slider->SetValue(enemyData && biggest > 0 ? StatOf(*enemyData, statsType) / biggest : 0);
}

void EnemyInfoDialog::OnTick() {
  const Panel* own = GetPanel();
  Entity* info = enemyInfo.Get();
  Panel* block = info ? info->GetComponent<Panel>() : nullptr;
  // The test against the dialog's own panel matters: if both were the same panel, its depth would
  // rise by 1 on every tick.
  if (own && block && block != own) block->SetDepth(own->depth + 1);
}

void EnemyInfoDialog::OnShowComplete() {
  Entity* info = enemyInfo.Get();
  Entity* big = enemyCard.Get();
  if (!info || !big) return;
  info->SetActive(true);
  // SetUpdate(true) puts the move on real time. OnOpen may have set the time scale to 0, and a
  // move on scaled time would then never advance.
  if (Entity* to = pos[0].Get()) Tween::Move(*big, to->Position(), kSlideTime).SetUpdate(true);
  if (Entity* to = pos[1].Get()) Tween::Move(*info, to->Position(), kSlideTime).SetUpdate(true);
  // Uses the same duration as the two moves, so the fade ends together with the slide.
  AlphaTween::Begin(*info, kSlideTime, 1.0f);
}

}  // namespace lh
